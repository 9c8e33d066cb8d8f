/*
 * Runs component operations by name and collects what a component declares. The InvokeOperation
 * overloads share one path: Call runs the target's Bind against a finder, then converts the value
 * at hand to the signature it found. Stored listeners first choose between their fixed argument
 * and the event's value, then take that same path. Declarations listens to the same Bind calls but
 * keeps an entry per name, whose slots and pointers refer to the component's own fields, so the
 * entries are usable only while that component lives.
 */
#include "engine/Binder.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Picks one operation out of a Bind run; the other kinds of declaration fall into Binder's empty
// defaults. It holds only a view of the name, and Found points into the finder itself, so both
// must outlive the call.
class OperationFinder : public Binder {
public:
    explicit OperationFinder(std::string_view name) : name_(name) {}
    const OperationFunction* Found() const { return found_ ? &function_ : nullptr; }

protected:
    void BindOperation(std::string_view name, OperationFunction function) override {
        // The first match is kept, which agrees with Declarations::Add when an operation is
        // declared twice.
        if (!found_ && name == name_) {
            function_ = std::move(function);
            found_ = true;
        }
    }

private:
    std::string_view name_;
    OperationFunction function_;
    bool found_ = false;
};

// Accepts null because Call also uses it to report a missing target.
std::string Describe(Component* target, std::string_view name) {
    if (!target) return "operation \"" + std::string(name) + "\" of a destroyed target";
    return "operation \"" + std::string(name) + "\" of " + std::string(target->TypeName()) +
           " on \"" + target->GetNode().Path() + "\"";
}

// Calls the operation with whichever argument its signature takes: a fixed
// string argument is converted for bool, float and int operations.
template <typename Value>
bool Call(Component* target, std::string_view name, const Value& value) {
    if (!target) {
        Log::Warning("Cannot call " + Describe(target, name));
        return false;
    }
    OperationFinder finder(name);
    // Nothing is cached: Bind runs again for each call, so it should stay cheap and repeatable.
    target->Bind(finder);
    const OperationFunction* function = finder.Found();
    if (!function) {
        Log::Error("No " + Describe(target, name) + "; declare it in Bind");
        return false;
    }
    try {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                // Calling an empty std::function would throw, so it is skipped; Call still returns
                // true.
                if (!f) return;
                Component& self = *target;
                // The visitor is compiled for each signature, so if constexpr must discard the
                // conversions that do not compile for a given pair of types.
                if constexpr (std::is_same_v<F, std::function<void(Component&)>>) {
                    f(self);
                } else if constexpr (std::is_same_v<F, std::function<void(Component&, const std::string&)>>) {
                    if constexpr (std::is_same_v<Value, std::string>) {
                        f(self, value);
                    } else if constexpr (std::is_same_v<Value, bool>) {
                        f(self, value ? "true" : "false");
                    } else if constexpr (std::is_same_v<Value, float>) {
                        // std::to_string writes six decimals, so 0.5 arrives as "0.500000".
                        f(self, std::to_string(value));
                    } else {
                        f(self, "");
                    }
                } else if constexpr (std::is_same_v<F, std::function<void(Component&, bool)>>) {
                    if constexpr (std::is_same_v<Value, std::string>) {
                        // The match is exact: "true" and "1" give true, while "True" or "yes"
                        // gives false.
                        f(self, value == "true" || value == "1");
                    } else if constexpr (std::is_same_v<Value, std::monostate>) {
                        f(self, false);
                    } else {
                        // Any nonzero number counts as true, so 0.25 gives true.
                        f(self, static_cast<bool>(value));
                    }
                } else {
                    using Arg = std::conditional_t<std::is_same_v<F, std::function<void(Component&, float)>>,
                                                   float, int>;
                    if constexpr (std::is_same_v<Value, std::string>) {
                        double number = 0;
                        try {
                            // Throws for text with no leading number, the empty string included,
                            // and for values outside double's range; both exceptions derive from
                            // std::logic_error.
                            number = std::stod(value);
                        } catch (const std::logic_error&) {
                            Log::Error("The argument \"" + value + "\" of " + Describe(target, name) +
                                       " is not a number");
                            // Leaves only the visitor: the operation is not run, yet Call goes on
                            // to return true.
                            return;
                        }
                        // For an int operation the fraction is cut off: "2.9" passes 2.
                        f(self, static_cast<Arg>(number));
                    } else if constexpr (std::is_same_v<Value, std::monostate>) {
                        f(self, Arg{});
                    } else {
                        f(self, static_cast<Arg>(value));
                    }
                }
            },
            *function);
    } catch (const std::exception& e) {
        // Also catches the error OperationOwner throws when Bind names a member of another class,
        // so a failing operation does not unwind into the caller.
        Log::Error(Describe(target, name) + " failed: " + e.what());
    }
    // True means the operation was found, not that it ran or succeeded.
    return true;
}

}  // namespace

bool InvokeOperation(Component* target, std::string_view name) {
    return Call(target, name, std::monostate{});
}
bool InvokeOperation(Component* target, std::string_view name, const std::string& argument) {
    return Call(target, name, argument);
}
bool InvokeOperation(Component* target, std::string_view name, bool value) {
    return Call(target, name, value);
}
bool InvokeOperation(Component* target, std::string_view name, float value) {
    return Call(target, name, value);
}

void InvokePersistentCall(const PersistentCall& call) {
    if (call.has_argument) {
        InvokeOperation(call.target.Get(), call.operation, call.argument);
    } else {
        InvokeOperation(call.target.Get(), call.operation);
    }
}

template <typename Value>
static void InvokeWithValue(const PersistentCall& call, const Value& value) {
    // The fixed argument wins over the event: a toggle listener storing "openMail" passes that
    // text and drops the toggle's state.
    if (call.has_argument) {
        InvokeOperation(call.target.Get(), call.operation, call.argument);
    } else {
        InvokeOperation(call.target.Get(), call.operation, value);
    }
}

void InvokePersistentCall(const PersistentCall& call, bool value) { InvokeWithValue(call, value); }
void InvokePersistentCall(const PersistentCall& call, float value) { InvokeWithValue(call, value); }
void InvokePersistentCall(const PersistentCall& call, const std::string& value) {
    InvokeWithValue(call, value);
}


// ---- Declarations ---------------------------------------------------------------

const Declarations::Entry* Declarations::Find(std::string_view name) const {
    for (const auto& [entry_name, entry] : entries_) {
        if (entry_name == name) return &entry;
    }
    return nullptr;
}

std::string Declarations::Names(Kind kind) const {
    std::string names;
    for (const auto& [name, entry] : entries_) {
        if (entry.kind != kind) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names.empty() ? "none" : names;
}

void Declarations::BindRef(std::string_view name, RefSlot slot) {
    Entry entry;
    entry.kind = Kind::Ref;
    entry.ref = std::move(slot);
    Add(name, std::move(entry));
}

void Declarations::BindRefList(std::string_view name, RefListSlot slot) {
    Entry entry;
    entry.kind = Kind::List;
    entry.list = std::move(slot);
    Add(name, std::move(entry));
}

void Declarations::BindValue(std::string_view name, ValueRef value) {
    Entry entry;
    entry.kind = Kind::Value;
    entry.value = value;
    Add(name, std::move(entry));
}

// Keeps only the variant's index, not the callable: a bool operation stores 2, the third
// alternative.
void Declarations::BindOperation(std::string_view name, OperationFunction function) {
    Entry entry;
    entry.kind = Kind::Operation;
    entry.signature = function.index();
    Add(name, std::move(entry));
}

// Copies the views into owned strings, and a second call for the same operation replaces the
// earlier list. A name first declared as another kind has no operation entry, so it throws as
// well.
void Declarations::BindVerbs(std::string_view name, std::vector<std::string_view> verbs) {
    for (auto& [entry_name, entry] : entries_) {
        if (entry_name != name || entry.kind != Kind::Operation) continue;
        entry.verbs.assign(verbs.begin(), verbs.end());
        return;
    }
    throw std::logic_error("Verbs(\"" + std::string(name) +
                           "\") comes before its operation is declared in Bind");
}

void Declarations::BindListeners(std::string_view name, std::vector<PersistentCall>& calls) {
    Entry entry;
    entry.kind = Kind::Listeners;
    entry.calls = &calls;
    Add(name, std::move(entry));
}

// Names are unique across kinds: once a value has taken a name, a later operation of that name is
// dropped silently.
void Declarations::Add(std::string_view name, Entry entry) {
    if (!Find(name)) entries_.emplace_back(std::string(name), std::move(entry));
}

}  // namespace engine
