#pragma once

// Binder: how a component declares what a layout may set on it.
//
// A component lists its bindable fields, values and operations in Bind():
//
//   void LoadingControl::Bind(Binder& b) {
//       b.Ref("disconnectPanel", disconnectPanel);
//       b.List("ldTextList", ldTextList);      // numbered slots: std::vector<Ref<Text>>
//       b.Value("speed", speed_);
//       b.Operation("closeConfirmDialog", &LoadingControl::closeConfirmDialog);
//       b.Operation("showProcessing", &LoadingControl::showProcessing);  // void (bool)
//   }
//
// An operation is a member function with no argument or one string, bool,
// float or int argument (a result is ignored); the kind of argument is the
// member's own, and a layout's fixed argument is checked against it at load.
//
// The same declaration serves every visitor: the layout loader (sets fields
// from a scene file and checks every name), Node::Clone (copies each declared
// field, pointing references into the copy), persistent button listeners
// (find an operation by name) and the layout validator. There is no other
// reflection: a name a component does not declare cannot be bound.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Node;
class Component;

// Type-erased access to one Ref<T> field.
struct RefSlot {
    std::string_view type_name;                   // "Node" or the component's type name
    std::function<bool(Object*)> assign;          // false when the object has the wrong type
    std::function<Object*()> get;
};

// Type-erased access to a list of Ref<T>.
struct RefListSlot {
    std::string_view type_name;
    std::function<std::size_t()> size;
    std::function<void(std::size_t)> resize;
    std::function<RefSlot(std::size_t)> at;
};

// An operation is called with the component that declared it, so a member
// function binds without capturing `this`.
using OperationFunction =
    std::variant<std::function<void(Component&)>,
                 std::function<void(Component&, const std::string&)>,
                 std::function<void(Component&, bool)>, std::function<void(Component&, float)>,
                 std::function<void(Component&, int)>>;

using ValueRef = std::variant<bool*, int*, std::int64_t*, float*, double*, std::string*, Vec2*,
                              Vec3*, Color*, std::vector<std::string>*>;

// A listener stored in a layout: call `operation` of `target`, optionally with
// a fixed argument ("DoAction" with "openMail").
struct PersistentCall {
    engine::Ref<Component> target;
    std::string operation;
    std::string argument;
    bool has_argument = false;
};

class Binder {
public:
    virtual ~Binder() = default;

    template <typename T>
    void Ref(std::string_view name, engine::Ref<T>& field) {
        BindRef(name, MakeRefSlot(field));
    }
    template <typename T>
    void List(std::string_view name, std::vector<engine::Ref<T>>& list) {
        RefListSlot slot;
        slot.type_name = TypeNameOf<T>();
        slot.size = [&list] { return list.size(); };
        slot.resize = [&list](std::size_t n) { list.resize(n); };
        slot.at = [&list](std::size_t i) { return MakeRefSlot(list[i]); };
        BindRefList(name, slot);
    }
    template <typename T>
    void Value(std::string_view name, T& value) {
        BindValue(name, ValueRef(&value));
    }
    void Operation(std::string_view name, OperationFunction function) {
        BindOperation(name, std::move(function));
    }
    // A member function of the component (or of one of its bases) with no
    // argument or one string, bool, float or int argument; a result is
    // ignored: b.Operation("DoLogin", &LobbyControl::DoLogin). An overloaded
    // member names the argument it binds: b.Operation<bool>("showLogPanel",
    // &SignInPanels::showLogPanel).
    template <typename... A, typename C, typename R>
    void Operation(std::string_view name, R (C::*member)(A...)) {
        BindMember<C, A...>(name, [member](C& self, auto&&... value) { (self.*member)(value...); });
    }
    template <typename... A, typename C, typename R>
    void Operation(std::string_view name, R (C::*member)(A...) const) {
        BindMember<C, A...>(name, [member](C& self, auto&&... value) { (self.*member)(value...); });
    }
    // The texts a string operation accepts when it picks a verb by its
    // argument: b.Verbs("DoAction", {"Send", "Close"}), after the operation.
    // A layout's fixed argument that is none of them fails the load, so a
    // misspelt verb is found when the layout loads, not at the tap.
    void Verbs(std::string_view operation, std::vector<std::string_view> verbs) {
        BindVerbs(operation, std::move(verbs));
    }
    // The same, from a table of (verb, meaning) rows: {{"top", Command::Top}, ...}.
    template <typename Table>
    void VerbsOf(std::string_view operation, const Table& table) {
        std::vector<std::string_view> verbs;
        for (const auto& [verb, meaning] : table) verbs.emplace_back(verb);
        BindVerbs(operation, std::move(verbs));
    }
    // A callable (a lambda for a test double, or an operation that is not one
    // member call). Its argument type picks the operation kind, so
    // `b.Operation("OnToggle", [this](bool on) { ... })` needs no cast.
    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, OperationFunction> &&
                 !std::is_member_function_pointer_v<std::decay_t<F>>)
    void Operation(std::string_view name, F&& function) {
        if constexpr (std::is_invocable_v<F>) {
            BindOperation(name, std::function<void(Component&)>(
                                    [f = std::forward<F>(function)](Component&) { f(); }));
        } else if constexpr (std::is_invocable_v<F, const std::string&> &&
                             !std::is_invocable_v<F, int>) {
            BindOperation(name, WithArgument<const std::string&>(std::forward<F>(function)));
        } else if constexpr (std::is_invocable_v<F, bool> && IsArgument<F, bool>()) {
            BindOperation(name, WithArgument<bool>(std::forward<F>(function)));
        } else if constexpr (std::is_invocable_v<F, float> && IsArgument<F, float>()) {
            BindOperation(name, WithArgument<float>(std::forward<F>(function)));
        } else {
            BindOperation(name, WithArgument<int>(std::forward<F>(function)));
        }
    }
    void Listeners(std::string_view name, std::vector<PersistentCall>& calls) {
        BindListeners(name, calls);
    }

protected:
    virtual void BindRef(std::string_view, RefSlot) {}
    virtual void BindRefList(std::string_view, RefListSlot) {}
    virtual void BindValue(std::string_view, ValueRef) {}
    virtual void BindOperation(std::string_view, OperationFunction) {}
    virtual void BindVerbs(std::string_view, std::vector<std::string_view>) {}
    virtual void BindListeners(std::string_view, std::vector<PersistentCall>&) {}

    template <typename Arg, typename F>
    static std::function<void(Component&, Arg)> WithArgument(F&& function) {
        return [f = std::forward<F>(function)](Component&, Arg value) { f(value); };
    }

    // The operation kind of a member's argument list: none, or exactly one of
    // a text (std::string by value or const reference, or std::string_view),
    // bool, float or int.
    template <typename... A>
    struct MemberArgument {
        static constexpr bool kSupported = sizeof...(A) == 0;
        using type = void;
    };
    template <typename A>
    struct MemberArgument<A> {
        using Decayed = std::remove_cvref_t<A>;
        using type = std::conditional_t<std::is_same_v<Decayed, std::string_view>, std::string,
                                        Decayed>;
        static constexpr bool kSupported =
            (std::is_same_v<type, std::string> || std::is_same_v<type, bool> ||
             std::is_same_v<type, float> || std::is_same_v<type, int>) &&
            (!std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>);
    };

    template <typename C, typename... A, typename Call>
    void BindMember(std::string_view name, Call call);
    template <typename C>
    static C& OperationOwner(Component& component);

    // The argument type of a one-argument call operator (void when there is none).
    template <typename M>
    struct CallArgument {
        using type = void;
    };
    template <typename C, typename A>
    struct CallArgument<void (C::*)(A) const> {
        using type = std::decay_t<A>;
    };
    template <typename C, typename A>
    struct CallArgument<void (C::*)(A)> {
        using type = std::decay_t<A>;
    };
    // True when F's call operator takes exactly an Arg (by value or const reference).
    template <typename F, typename Arg>
    static constexpr bool IsArgument() {
        using Decayed = std::decay_t<F>;
        if constexpr (requires { &Decayed::operator(); }) {
            return std::is_same_v<typename CallArgument<decltype(&Decayed::operator())>::type, Arg>;
        } else {
            return true;
        }
    }

    template <typename T>
    static std::string_view TypeNameOf() {
        if constexpr (std::is_same_v<T, Node>) {
            return "Node";
        } else {
            return T::kTypeName;
        }
    }
    template <typename T>
    static RefSlot MakeRefSlot(engine::Ref<T>& field);
};

// Everything a component declares in Bind, by name, in declaration order; the
// first declaration of a name wins, as it does for operations. The layout
// loader checks a file against it, and Node::Clone copies a component's
// declared fields through it.
class Declarations : public Binder {
public:
    enum class Kind { Value, Ref, List, Listeners, Operation };
    struct Entry {
        Kind kind = Kind::Value;
        ValueRef value;
        RefSlot ref;
        RefListSlot list;
        std::vector<PersistentCall>* calls = nullptr;
        std::size_t signature = 0;  // the OperationFunction alternative
        std::vector<std::string> verbs;  // an operation's accepted texts; empty: any
    };

    const Entry* Find(std::string_view name) const;
    const std::vector<std::pair<std::string, Entry>>& Entries() const { return entries_; }
    // The names of one kind, "a, b", or "none".
    std::string Names(Kind kind) const;

protected:
    void BindRef(std::string_view name, RefSlot slot) override;
    void BindRefList(std::string_view name, RefListSlot slot) override;
    void BindValue(std::string_view name, ValueRef value) override;
    void BindOperation(std::string_view name, OperationFunction function) override;
    void BindVerbs(std::string_view name, std::vector<std::string_view> verbs) override;
    void BindListeners(std::string_view name, std::vector<PersistentCall>& calls) override;

private:
    void Add(std::string_view name, Entry entry);
    std::vector<std::pair<std::string, Entry>> entries_;
};

}  // namespace engine

namespace engine {

template <typename T>
RefSlot Binder::MakeRefSlot(engine::Ref<T>& field) {
    RefSlot slot;
    slot.type_name = TypeNameOf<T>();
    slot.assign = [&field](Object* object) {
        if (!object) {
            field.Reset();
            return true;
        }
        T* typed = dynamic_cast<T*>(object);
        if (!typed) return false;
        field = typed;
        return true;
    };
    slot.get = [&field]() -> Object* { return field.Get(); };
    return slot;
}

// The member's class, for the component an operation is called with. Bind
// runs on the component itself, so this fails only when a Bind names a member
// of a class the component is not; the call then fails with a logged error.
template <typename C>
C& Binder::OperationOwner(Component& component) {
    if (C* self = dynamic_cast<C*>(&component)) return *self;
    throw std::logic_error("its Bind names a member function of another class");
}

template <typename C, typename... A, typename Call>
void Binder::BindMember(std::string_view name, Call call) {
    static_assert(std::is_base_of_v<Component, C>,
                  "an operation is a member function of a component");
    using Argument = MemberArgument<A...>;
    static_assert(Argument::kSupported,
                  "an operation takes no argument or one string, bool, float or int");
    using Arg = typename Argument::type;
    if constexpr (std::is_void_v<Arg>) {
        BindOperation(name, std::function<void(Component&)>(
                                [call](Component& c) { call(OperationOwner<C>(c)); }));
    } else {
        using Passed =
            std::conditional_t<std::is_same_v<Arg, std::string>, const std::string&, Arg>;
        BindOperation(name, std::function<void(Component&, Passed)>([call](Component& c, Passed value) {
                                call(OperationOwner<C>(c), value);
                            }));
    }
}

// Calls the operation `name` that `target` declares in its Bind. Returns false
// (and logs) when the target is gone or declares no such operation.
bool InvokeOperation(Component* target, std::string_view name);
bool InvokeOperation(Component* target, std::string_view name, const std::string& argument);
bool InvokeOperation(Component* target, std::string_view name, bool value);
bool InvokeOperation(Component* target, std::string_view name, float value);
// Runs a stored listener; an event value (a toggle's state, a slider's value)
// is passed when the listener has no fixed argument.
void InvokePersistentCall(const PersistentCall& call);
void InvokePersistentCall(const PersistentCall& call, bool value);
void InvokePersistentCall(const PersistentCall& call, float value);
void InvokePersistentCall(const PersistentCall& call, const std::string& value);

}  // namespace engine
