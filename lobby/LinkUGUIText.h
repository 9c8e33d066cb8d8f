#pragma once

// LinkUGUIText: a label that turns the web addresses in its text into
// underlined, coloured links and reports a tap on one with its address.
//
// The text is untrusted (a mail from the server, a player's message): it is
// shown as plain text inside the label's own mark-up, so nothing in it can
// add a tag, and the only links are the addresses found in it. An address is
// a match of \b(?:https?://|www\.)\S+\b, so a closing full stop or "/" stays
// outside the link and an address glued to a letter before it is no link.
//
// onClicked carries a link's address and is raised only for an address of
// the text last set. What opening it does is the listener's business (the
// mailbox opens it through lobby::OpenTextLink, which checks the address).
//
// Needs a Text on the same node. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {
class Text;
}

namespace lobby {

// A text with its addresses wrapped in link mark-up, and the addresses in
// the order they stand.
struct LinkedText {
    std::string markup;
    std::vector<std::string> links;
};

// The mark-up a label shows for `text`: every address wrapped once in
// <#40A0FF><u><link=ADDRESS><i>ADDRESS</i></u></link></color>, everything
// else escaped so it shows as written.
LinkedText MarkLinks(std::string_view text);

// Opens an address a text showed as a link: https at once, http after the
// shell's confirm dialog has shown the address and the player agreed,
// anything else not at all (shell::PlanTextLink).
void OpenTextLink(const std::string& address);

class LinkUGUIText : public engine::Component {
    ENGINE_COMPONENT(LinkUGUIText)
  public:
    LinkUGUIText() = default;

    // Shows `text` with its addresses as links; the label's layout is ready
    // for hit tests at once.
    void SetText(std::string_view text);
    // The addresses of the text last set, in order.
    const std::vector<std::string>& Links() const { return links_; }
    engine::Text* Label() const;

    engine::WidgetEvent<const std::string&>& onClicked() { return on_clicked_; }

    // "onClicked".
    void Bind(engine::Binder& b) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnLabelLink(const std::string& id);

    engine::Ref<engine::Text> label_;
    engine::EventToken label_token_ = 0;
    std::vector<std::string> links_;
    engine::WidgetEvent<const std::string&> on_clicked_;
};

}  // namespace lobby
