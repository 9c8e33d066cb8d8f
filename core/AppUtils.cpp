/*
 * Holds the stateless formatters and parsers the screens share, together with the entry points
 * that replace the server connection, show messages through the shell hooks and load avatar
 * pictures. The short money forms all split an amount the same way: large losses go through
 * NegativeShort, amounts under a thousand are grouped in full, and the rest is rounded into a
 * unit. AvatarUrl and AvatarKey build "fake" references that LoadImage later recognises and turns
 * into a built-in picture. LoadImage is a coroutine that runs on across waits, so its target may
 * vanish between steps.
 */
#include "core/AppUtils.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/GameCatalogue.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "core/ShellHooks.h"
#include "core/TextEncoding.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"

namespace core {
namespace {

constexpr std::int64_t kThousand = 1000;
constexpr std::int64_t kMillion = 1000 * kThousand;
constexpr std::int64_t kBillion = 1000 * kMillion;
constexpr std::int64_t kTrillion = 1000 * kBillion;

struct MoneyUnit {
    std::int64_t size;
    const char* letter;
};
// Ordered from small to large, since WholeUnits climbs it by index; the `last_unit` passed there
// must be a valid index here (2 is "B").
constexpr MoneyUnit kUnits[] = {{kThousand, "K"}, {kMillion, "M"}, {kBillion, "B"}};

// value / unit rounded to a whole number, halves away from zero; value >= 0.
std::int64_t RoundedQuotient(std::int64_t value, std::int64_t unit) {
    // Doubling the remainder finds the half without floating point: 1500 / 1000 is 1 with
    // remainder 500, and 1000 >= 1000 adds one, giving 2; 1499 stays 1.
    return value / unit + ((value % unit) * 2 >= unit ? 1 : 0);
}

std::string WithUnit(std::string number, bool spaced, const char* letter) {
    if (spaced) number += ' ';
    return number + letter;
}

std::string SmallAmount(std::int64_t value) {
    return AppUtils::GroupDigits(std::to_string(value));
}

// A negative amount of 1000 or more in magnitude is written as its magnitude
// is, with a "-" in front: a loss reads "-24 K" beside a balance's "56 K".
// Empty when the magnitude itself has no short form.
std::string NegativeShort(std::int64_t value, bool spaced, std::string (*format)(std::int64_t, bool)) {
    // Negating the smallest 64-bit value would overflow, so the largest one stands in for it. Both
    // lie far above each format's upper limit, so the result is empty either way.
    const std::int64_t magnitude =
        value == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -value;
    // `format` is the caller itself. It is now given a positive amount, so the recursion ends
    // after one step: -24000 becomes 24000, "24K", then "-24K".
    const std::string shown = format(magnitude, spaced);
    return shown.empty() ? shown : "-" + shown;
}

// The rounded amount in the largest unit it reaches (up to `last_unit`);
// when rounding makes 1000 of a unit, the next unit is used when there is one.
std::string WholeUnits(std::int64_t value, bool spaced, std::size_t last_unit) {
    // Expects at least 1000, as smaller amounts would still be shown in K. For 999,999 the loop
    // stays at K and rounding gives 1000, so the amount is rounded again from the original value
    // in M and reads "1M". In the last unit there is nowhere to go: 999,999,999,999 gives "1000B".
    std::size_t unit = 0;
    while (unit < last_unit && value >= kUnits[unit + 1].size) ++unit;
    std::int64_t quotient = RoundedQuotient(value, kUnits[unit].size);
    if (quotient >= 1000 && unit < last_unit) {
        ++unit;
        quotient = RoundedQuotient(value, kUnits[unit].size);
    }
    return WithUnit(std::to_string(quotient), spaced, kUnits[unit].letter);
}

// "{0:0,0}": grouped digits, at least two of them, and the sign.
std::string GroupedAtLeastTwoDigits(std::int64_t value) {
    const bool negative = value < 0;
    // The magnitude is taken in unsigned arithmetic, where even the smallest 64-bit value can be
    // negated. Padding comes before the sign, so the sign does not count as a digit: -5 gives
    // "-05".
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, "0");
    return (negative ? "-" : "") + AppUtils::GroupDigits(digits);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // Still a view into the caller's characters, so it is valid only as long as they are; a text
    // of blanks alone comes back empty.
    return text;
}

// A whole text as a signed integer, or nothing.
template <typename Integer>
std::optional<Integer> ParseWhole(std::string_view text) {
    text = Trimmed(text);
    // A "+" may stand where a "-" could, but not next to another sign.
    if (!text.empty() && text.front() == '+') {
        // std::from_chars accepts "-" but not "+", so the plus is taken off by hand. Without the
        // check after it, "+-5" would be read as -5.
        text.remove_prefix(1);
        if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    }
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: from_chars reports success for "12a" and merely stops at the "a".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The avatar number of a "fake" reference: what follows its first four
// characters, or failing that its first five.
std::optional<std::int64_t> AvatarNumber(std::string_view reference) {
    // "fake12" parses at once from offset 4. In "fake_12" the "_" makes that attempt fail, and
    // offset 5 gives 12. A bare "fake" leaves an empty text, which is no number.
    for (std::size_t skip : {std::size_t{4}, std::size_t{5}}) {
        if (reference.size() < skip) break;
        if (auto number = ParseWhole<std::int64_t>(reference.substr(skip))) return number;
    }
    return std::nullopt;
}

bool IsLandscape() {
    engine::World* world = engine::World::CurrentOrNull();
    // With no current world the screen counts as landscape, so ShowMessage can still choose a
    // popup.
    return world == nullptr || world->IsLandscape();
}

void RememberAvatar(const std::string& sprite, bool built_in) {
    SessionData::AvatarSprite = sprite;
    if (built_in) SessionData::AvatarBuiltIn = true;
}

}  // namespace

// ---- Connection and popups ------------------------------------------------

void AppUtils::CreateConnection(const std::string& url) {
    // Made first: an address that is refused leaves the current connection
    // as it is.
    auto connection = std::make_shared<ServerConnection>(url);
    if (Connection) Connection->GetSocket().Close();
    Connection = std::move(connection);
    Connected = true;
}

void AppUtils::ShowPendingTableListMessage() {
    if (SessionData::PendingTableListMessage.empty()) return;
    // ShowMessage receives a reference to the stored text itself, so the text may be cleared only
    // after the call.
    ShowMessage(SessionData::PendingTableListMessage, false);
    SessionData::PendingTableListMessage.clear();
}

void AppUtils::ShowMessage(const std::string& text, bool disconnect) {
    ShellHooks& hooks = ShellHooks::Current();
    hooks.HideProcessing();
    if (disconnect) {
        hooks.ShowDisconnectPanel();
    } else if (IsLandscape()) {
        hooks.ShowErrorLandscape(text);
    } else {
        hooks.ShowErrorPortrait(text);
    }
}

void AppUtils::ShowConfirm(const std::string& text, std::function<void()> on_ok) {
    ShellHooks::Current().ShowSimpleConfirm(text, std::move(on_ok));
}

void AppUtils::Log(std::string_view message, std::string_view) {
    engine::Log::Debug(message);
}

void AppUtils::SetWaiting(bool) {}

// ---- Formats ----------------------------------------------------------------

std::string AppUtils::GroupDigits(std::string_view digits) {
    // Besides leaving short texts alone, this keeps `body` from being empty below, where size() -
    // 1 would wrap around.
    if (digits.size() < 4) return std::string(digits);
    const bool negative = digits.front() == '-';
    std::string_view body = negative ? digits.substr(1) : digits;
    std::string reversed;
    // From the last character down to the second, counting from 1: a ","
    // goes in front of every third.
    for (std::size_t i = body.size() - 1, count = 1; i >= 1; --i, ++count) {
        reversed += body[i];
        if (count % 3 == 0) reversed += ',';
    }
    std::string result(negative ? "-" : "");
    // The first character is kept out of the loop so that no "," can lead the number. "1234567"
    // builds "765,432," backwards, which turned round and put after the "1" gives "1,234,567";
    // "123456" builds "654,32" and gives "123,456".
    result += body.front();
    result.append(reversed.rbegin(), reversed.rend());
    return result;
}

std::string AppUtils::ShortMoney(std::int64_t value, bool spaced) {
    // The order of the tests matters: once losses of 1000 or more are gone, the next line takes
    // -999 to 999, and WholeUnits sees only positive amounts from 1000 up.
    if (value <= -kThousand) return NegativeShort(value, spaced, &AppUtils::ShortMoney);
    if (value < kThousand) return SmallAmount(value);
    if (value >= kTrillion) return "";
    return WholeUnits(value, spaced, 2);
}

std::string AppUtils::ShortMoneyKM(std::int64_t value, bool spaced) {
    // Billions go on in B, as every short amount does: a bet label of
    // 10^9 or more is never left empty.
    return ShortMoney(value, spaced);
}

std::string AppUtils::ShortMoneyDecimalM(std::int64_t value, bool spaced) {
    if (value <= -kThousand) return NegativeShort(value, spaced, &AppUtils::ShortMoneyDecimalM);
    if (value < kThousand) return SmallAmount(value);
    if (value >= kTrillion) return "";
    if (value < kMillion) {
        const std::int64_t thousands = RoundedQuotient(value, kThousand);
        // Rounding can reach a full 1000 thousands; such an amount falls through to the decimal
        // form instead of reading "1000K". 999,500 therefore gives "0.9995M", while 999,499 gives
        // "999K".
        if (thousands < 1000) return WithUnit(std::to_string(thousands), spaced, "K");
    }
    const bool billions = value >= kBillion;
    char text[32];
    // "%.7g" keeps seven significant digits and drops trailing zeros: 1,234,567 gives "1.234567M"
    // and 2,000,000 gives "2M".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value) / (billions ? kBillion : kMillion));
    return WithUnit(text, spaced, billions ? "B" : "M");
}

std::string AppUtils::ShortMoneyK(std::int64_t value, bool spaced) {
    if (value <= -kThousand) return NegativeShort(value, spaced, &AppUtils::ShortMoneyK);
    if (value < kThousand) return SmallAmount(value);
    if (value >= kBillion) return "";
    // The unit stays K however large the count grows, hence the grouping: 1,234,567 rounds to 1235
    // thousands and gives "1,235K".
    return WithUnit(GroupedAtLeastTwoDigits(RoundedQuotient(value, kThousand)), spaced, "K");
}

std::string AppUtils::FormatNumber(std::int64_t value, bool plain_under_10) {
    // The test also holds for negative values, so with the switch on they are written without
    // grouping: -1234 gives "-1234".
    if (plain_under_10 && value < 10) return std::to_string(value);
    return GroupedAtLeastTwoDigits(value);
}

std::string AppUtils::FormatNumber(std::string_view text, bool) {
    return std::string(text);
}

std::int64_t AppUtils::ParseGrouped(std::string_view text) {
    std::string digits;
    for (char c : text) {
        // Commas are dropped wherever they stand, without checking the groups: "1,234" and "12,34"
        // both read as 1234.
        if (c != ',') digits += c;
    }
    std::string_view number = Trimmed(digits);
    bool sign_problem = false;
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        // Remembered rather than thrown at once, so that a doubled sign is reported as "not a
        // whole number" even when the digits after it are also too large.
        sign_problem = !number.empty() && (number.front() == '+' || number.front() == '-');
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Must come before the general check, which would also match this error and report an
    // oversized amount as no number at all.
    if (!sign_problem && error == std::errc::result_out_of_range) {
        throw std::out_of_range("\"" + std::string(text) + "\" is too large for an amount");
    }
    if (sign_problem || error != std::errc() || end != number.data() + number.size()) {
        throw std::invalid_argument("\"" + std::string(text) + "\" is not a whole number");
    }
    return value;
}

std::optional<std::int64_t> AppUtils::ParseWhole(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Stricter than the file-local template of the same name: nothing is trimmed and no "+" is
    // taken off, so " 5", "5 " and "+5" all give nothing.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::vector<std::string_view> AppUtils::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // The piece after the last separator is added before returning, even when empty: "a-"
        // split at "-" gives "a" and "". The result therefore holds at least one piece.
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string AppUtils::StripTags(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    // A '<' found without its '>' before the end of its line: every '<' up
    // to there is left as it is without scanning again, so a text of many
    // '<' stays linear.
    std::size_t unclosed_until = 0;
    while (i < text.size()) {
        if (text[i] == '<' && i >= unclosed_until) {
            // The scan runs from the first "<" to the next ">", passing over any "<" between them:
            // "a<b<c>d" gives "ad". A line break ends the search, so a tag split over two lines
            // stays in the text.
            std::size_t close = i + 1;
            while (close < text.size() && text[close] != '>' && text[close] != '\n') ++close;
            if (close < text.size() && text[close] == '>') {
                i = close + 1;
                continue;
            }
            unclosed_until = close;
        }
        result += text[i++];
    }
    return result;
}

std::string AppUtils::Ellipsize(std::string_view text, int n) {
    // Zero and negative limits both mean no characters: a non-empty text becomes "..." and an
    // empty one stays empty.
    const std::size_t limit = n > 0 ? static_cast<std::size_t>(n) : 0;
    std::size_t position = 0;
    std::size_t characters = 0;
    while (position < text.size() && characters < limit) {
        // Moves `position` past one whole UTF-8 character, so the cut never falls between the
        // bytes of a letter. The dots come on top of the limit: "abcd" with 2 gives "ab...".
        DecodeUtf8(text, position);
        ++characters;
    }
    if (position >= text.size()) return std::string(text);
    return std::string(text.substr(0, position)) + "...";
}

// ---- Identity -------------------------------------------------------------------

std::string AppUtils::PlatformName() {
    return "android";
}

std::string AppUtils::ClientCode() {
    return "Z730V2_ANDROID";
}

std::string AppUtils::AppVersion() {
    return engine::Platform::Info().app_version;
}

// ---- Avatars ----------------------------------------------------------------------

std::string AppUtils::AvatarUrl(std::string_view, std::int32_t player_id) {
    return "fake" + std::to_string(player_id);
}

std::string AppUtils::AvatarKey(std::string_view, std::int64_t user_id) {
    // The cast keeps the low 32 bits and makes the number non-negative: an id of 4294967301 (2^32
    // + 5) gives "fake5", and -1 gives "fake4294967295".
    return "fake" + std::to_string(static_cast<std::uint32_t>(user_id));
}

// `target` and `url` are taken by value because the coroutine goes on after its caller's arguments
// are gone. The image is fetched from `target` again after the waits, and the routine ends quietly
// if it no longer exists; a pointer kept across a co_await could dangle.
engine::Routine AppUtils::LoadImage(engine::Ref<engine::Image> target, std::string url,
                                    bool remember, bool clear_mask) {
    ShellHooks& hooks = ShellHooks::Current();
    if (engine::Image* image = target.Get()) image->SetSprite(hooks.LoadingPicture());

    if (url.find("fake") != std::string::npos) {
        // Built-in avatars are square pictures: no round mask.
        if (engine::Image* image = target.Get()) image->SetMaterial("");
        co_await engine::WaitSeconds(0.1f);
        engine::Image* image = target.Get();
        if (!image) co_return;
        const std::optional<std::int64_t> number = AvatarNumber(url);
        if (!number) {
            engine::Log::Warning("Avatar reference \"" + url + "\" names no avatar number");
            image->SetSprite(ShellHooks::Current().FallbackPicture());
            co_return;
        }
        const std::int64_t count = ShellHooks::kBuiltInAvatarCount;
        // In C++ the remainder of a negative number is negative, so the count is added and the
        // remainder taken again. With 30 pictures, -5 gives -5, then 25, then 25; 37 gives 7.
        const int index = static_cast<int>(((*number % count) + count) % count);
        const std::string sprite = ShellHooks::Current().BuiltInAvatar(index);
        image->SetSprite(sprite);
        if (remember) RememberAvatar(sprite, true);
        co_return;
    }

    if (clear_mask) {
        if (engine::Image* image = target.Get()) image->SetMaterial("");
    }
    // Held in a local of the coroutine, so the transfer and its bytes last through both waits
    // until the picture is made.
    std::shared_ptr<engine::HttpTransfer> transfer = engine::Net::Http().Get(url);
    co_await *transfer;
    co_await engine::WaitRealSeconds(0.2f);
    engine::Image* image = target.Get();
    if (!image) co_return;
    ShellHooks& shell = ShellHooks::Current();
    // An empty body counts as a failed download. This path leaves the remembered avatar untouched,
    // whereas data that is not a picture records the fallback picture when `remember` is set.
    if (!transfer->Succeeded() || transfer->Bytes().empty()) {
        // Avatar addresses may carry tokens, so the address is not logged.
        engine::Log::Info("An avatar picture could not be downloaded (" + transfer->Error() +
                          "); showing the fallback picture");
        image->SetSprite(shell.FallbackPicture());
        co_return;
    }
    const std::optional<std::string> sprite = shell.MakePicture(transfer->Bytes());
    if (!sprite) {
        engine::Log::Info("A downloaded avatar is not a picture; showing the fallback picture");
        image->SetSprite(shell.FallbackPicture());
        if (remember) RememberAvatar(shell.FallbackPicture(), true);
        co_return;
    }
    image->SetSprite(*sprite);
    if (remember) RememberAvatar(*sprite, false);
}

std::string AppUtils::AvatarSpriteName() {
    return SessionData::AvatarSprite.value_or("");
}

// ---- Bundles -----------------------------------------------------------------------

std::string AppUtils::GameCodeText(std::string_view game_code) {
    const GameRow* row = FindBundle(game_code);
    return row ? std::string(row->bundle.file) : std::string();
}

// ---- Screen -------------------------------------------------------------------------

int ScreenInfo::Width() {
    engine::World* world = engine::World::CurrentOrNull();
    // Without a current world the engine's reference width is returned, so callers get a usable
    // number before a world exists. The cast drops any fraction; Height works the same way.
    return static_cast<int>(world ? world->ScreenSize().x : engine::kReferenceWidth);
}

int ScreenInfo::Height() {
    engine::World* world = engine::World::CurrentOrNull();
    return static_cast<int>(world ? world->ScreenSize().y : engine::kReferenceHeight);
}

}  // namespace core
