#pragma once

// The few view helpers the Mau Binh table's parts share (the controller and
// its match end, MauBinhMatchEnd.cpp): the tones' colours, a toned text shown in its colour,
// the box a label sits in, the pop-in of a banner, and the full rows of a
// hand.

#include <array>
#include <cstddef>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "tables/maubinh/MauBinhReveal.h"
#include "tables/maubinh/MauBinhRows.h"

namespace tables::maubinh {

// The back, middle and front rows of a full hand.
inline constexpr std::array<std::size_t, kRowCount> kFullRows{5, 5, 3};

// The colours of a gain, a loss and a draw.
inline constexpr engine::Color kGainColor = engine::Color::FromRgba8(255, 213, 74);
inline constexpr engine::Color kLossColor = engine::Color::FromRgba8(255, 110, 100);
inline constexpr engine::Color kDrawColor = engine::Color::FromRgba8(230, 230, 230);

inline engine::Color ColorOf(Tone tone) {
    switch (tone) {
        case Tone::Gain: return kGainColor;
        case Tone::Loss: return kLossColor;
        case Tone::Draw: break;
    }
    return kDrawColor;
}

// Shows `shown` in `text` (which may be unbound), coloured by its tone.
inline void ShowText(engine::Text* text, const ToneText& shown) {
    if (!text) return;
    text->SetText(shown.text);
    text->SetColor(ColorOf(shown.tone));
    text->GetNode().SetActive(true);
}

// The box a label sits in; null for an unbound label.
inline engine::Node* ContainerOf(engine::Text* text) {
    return text ? text->GetNode().Parent() : nullptr;
}

// Pops `node` in from half its size.
inline void PopIn(engine::Node* node, int passes = 1) {
    if (!node) return;
    node->SetLocalScale({0.5f, 0.5f, 1});
    node->SetActive(true);
    engine::Tweens::Scale(node, 1.0f, 0.5f).SetEase(engine::Ease::OutBounce).SetLoops(passes);
}

}  // namespace tables::maubinh
