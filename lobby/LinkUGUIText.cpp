#include "lobby/LinkUGUIText.h"

#include <regex>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/SafeLinks.h"

namespace lobby {
namespace {

// Longer runs without a blank are shown as plain text: no mail address is
// that long, and the regular-expression engine recurses once per character
// of a run.
constexpr std::size_t kLongestRun = 1000;

const std::regex& AddressPattern() {
    static const std::regex pattern(R"(\b(?:https?://|www\.)\S+\b)");
    return pattern;
}

// The blanks of the pattern's \s, which no address contains.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void AppendLink(LinkedText& out, std::string_view address) {
    const std::string shown = engine::EscapeRichText(address);
    out.markup += "<#40A0FF><u><link=" + shown + "><i>" + shown + "</i></u></link></color>";
    out.links.emplace_back(address);
}

// Wraps the addresses of one run without blanks. An address never spans a
// blank, and a run's ends are word boundaries exactly when the text's are,
// so searching run by run finds what a search of the whole text finds.
void MarkRun(LinkedText& out, std::string_view run) {
    if (run.size() > kLongestRun) {
        out.markup += engine::EscapeRichText(run);
        return;
    }
    std::size_t done = 0;
    for (auto it = std::cregex_iterator(run.data(), run.data() + run.size(), AddressPattern());
         it != std::cregex_iterator(); ++it) {
        const auto start = static_cast<std::size_t>(it->position(0));
        const auto length = static_cast<std::size_t>(it->length(0));
        out.markup += engine::EscapeRichText(run.substr(done, start - done));
        AppendLink(out, run.substr(start, length));
        done = start + length;
    }
    out.markup += engine::EscapeRichText(run.substr(done));
}

}  // namespace

LinkedText MarkLinks(std::string_view text) {
    LinkedText out;
    out.markup.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        if (IsBlank(text[i])) {
            while (end < text.size() && IsBlank(text[end])) ++end;
            out.markup += text.substr(i, end - i);
        } else {
            while (end < text.size() && !IsBlank(text[end])) ++end;
            MarkRun(out, text.substr(i, end - i));
        }
        i = end;
    }
    return out;
}

void OpenTextLink(const std::string& address) {
    shell::TextLinkPlan plan = shell::PlanTextLink(address);
    switch (plan.how) {
        case shell::TextLinkOpening::Open:
            engine::Platform::Urls().Open(plan.url);
            return;
        case shell::TextLinkOpening::ConfirmFirst:
            if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
                shell->OpenConfirmDialog(
                    std::string(shell::kPlainLinkQuestion) + "\n" + plan.url,
                    [owner = engine::Ref<shell::LoadingControl>(shell), url = plan.url] {
                        if (shell::LoadingControl* dialogs = owner.Get())
                            dialogs->closeConfirmDialog();
                        engine::Platform::Urls().Open(url);
                    });
            }
            return;
        case shell::TextLinkOpening::Refuse:
            engine::Log::Warning("A link in a text was not opened: only web addresses open (" +
                                 shell::LoggableAddress(address) + ").");
            return;
    }
}

engine::Text* LinkUGUIText::Label() const {
    if (!label_) return GetComponent<engine::Text>();
    return label_.Get();
}

void LinkUGUIText::Awake() {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) {
        engine::Log::Error("LinkUGUIText on \"" + GetNode().Path() +
                           "\" has no Text beside it: add a Text component to the node.");
        return;
    }
    label_ = engine::Ref<engine::Text>(label);
    label_token_ = label->OnLinkClicked().AddListener(
        [self = engine::Ref<LinkUGUIText>(this)](const std::string& id) {
            if (LinkUGUIText* live = self.Get()) live->OnLabelLink(id);
        });
}

void LinkUGUIText::OnDestroy() {
    if (engine::Text* label = label_.Get()) label->OnLinkClicked().RemoveListener(label_token_);
    on_clicked_.RemoveAllListeners();
}

void LinkUGUIText::SetText(std::string_view text) {
    // A server text's own tags are dropped: only the links this label makes are mark-up.
    LinkedText linked = MarkLinks(engine::StripMarkup(text));
    links_ = std::move(linked.links);
    if (engine::Text* label = Label()) {
        label->SetRichTextEnabled(true);
        label->SetText(std::move(linked.markup));
        // Parses now, so that a tap in this frame finds the links.
        (void)label->Links();
    }
}

void LinkUGUIText::OnLabelLink(const std::string& id) {
    // The label names a link by its id as written in the mark-up; only the
    // addresses of this text count.
    for (const std::string& address : links_) {
        if (engine::EscapeRichText(address) != id) continue;
        on_clicked_.Invoke(address);
        return;
    }
}

void LinkUGUIText::Bind(engine::Binder& b) {
    b.Listeners("onClicked", on_clicked_.Persistent());
}

}  // namespace lobby
