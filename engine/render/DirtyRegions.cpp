/*
 * Works out which parts of the screen must be redrawn between two frames. Fingerprint condenses
 * how a command draws into 64 bits, and ChangedAreas compares the footprints of the previous and
 * the current frame, in draw order. The bounds of whatever changed, old and new, go through
 * AddArea, which keeps the list short and free of overlaps. The hash depends on the order of the
 * fields, and its values are meant to be compared with each other, not stored.
 */
#include "engine/render/DirtyRegions.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

// A fast 64-bit mix of the fields, a word at a time; strings eight bytes at
// a time.
class Hasher {
  public:
    void Word(std::uint64_t v) {
        hash_ = (hash_ ^ v) * 0x9E3779B97F4A7C15ULL;
        // Multiplying carries differences only towards the high bits; the shift brings them back
        // down so that the next word mixes with all of them.
        hash_ ^= hash_ >> 31;
    }
    void Int(std::int64_t v) { Word(static_cast<std::uint64_t>(v)); }
    void Float(float v) { Word(std::bit_cast<std::uint32_t>(v)); }
    void Text(const std::string& s) {
        // The length goes in first, so "ab" then "c" differs from "a" then "bc", and a zero-padded
        // tail differs from real zero bytes.
        Word(s.size());
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, s.data() + i, 8);
            Word(chunk);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, s.data() + i, s.size() - i);
        Word(rest);
    }
    void Point(Vec2 v) {
        // Floats are hashed by their bits, x in the low half and y in the high half. 0.0 and -0.0
        // therefore count as different, which costs at most a needless redraw.
        Word(std::bit_cast<std::uint32_t>(v.x) | std::uint64_t{std::bit_cast<std::uint32_t>(v.y)}
                                                     << 32);
    }
    void Box(const Rect& r) {
        Point(r.min);
        Point(r.size);
    }
    void Paint(const Color& c) {
        Point({c.r, c.g});
        Point({c.b, c.a});
    }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0x84222325CBF29CE4ULL;
};

}  // namespace

PixelRect PixelRect::Union(const PixelRect& o) const {
    // An empty rectangle adds nothing; without these tests its coordinates would stretch the
    // result towards it.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    // Nothing is clamped when the two are apart: x ranges 0 to 10 and 20 to 30 give x0 = 20 and x1
    // = 10.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// A field that affects drawing has to be hashed here, or a change in it alone goes unnoticed and
// the old pixels stay.
std::uint64_t Fingerprint(const DrawCommand& c, const Affine& t) {
    Hasher h;
    h.Int(static_cast<int>(c.kind));
    h.Point({t.a, t.b});
    h.Point({t.c, t.d});
    h.Point({t.tx, t.ty});
    h.Box(c.rect);
    h.Box(c.uv);
    // Counts go in before the elements, so that items of one list cannot be taken for those of the
    // next.
    h.Int(static_cast<std::int64_t>(c.outline.size()));
    for (Vec2 p : c.outline) h.Point(p);
    for (Vec2 p : c.outline_uv) h.Point(p);
    h.Paint(c.color);
    h.Int(c.clip.has_value());
    if (c.clip) h.Box(*c.clip);
    h.Text(c.sprite);
    // Each flag has its own bit below the id: card 5 with its back showing and neither other flag
    // gives 5 * 8 + 4 = 44.
    h.Int(c.card.id * 8 + c.card.back * 4 + c.preserve_aspect * 2 + c.wrap);
    h.Text(c.text);
    h.Int(static_cast<std::int64_t>(c.runs.size()));
    for (const TextRun& run : c.runs) {
        h.Text(run.text);
        h.Paint(run.color);
        h.Int(run.bold | run.italic << 1 | run.underline << 2);
    }
    h.Text(c.font);
    h.Float(c.font_size);
    h.Point({c.line_spacing, c.line_width});
    h.Int(static_cast<int>(c.alignment) * 2 + c.loop);
    h.Int(static_cast<std::int64_t>(c.dots.size()));
    for (const DrawDot& dot : c.dots) {
        h.Point(dot.position);
        h.Float(dot.size);
        h.Paint(dot.color);
    }
    return h.Value();
}

// Expects `areas` to be free of overlaps and leaves it so. A limit of 0 is treated as 1.
void AddArea(std::vector<PixelRect>& areas, PixelRect rect, std::size_t max_rects) {
    if (rect.Empty()) return;
    // Whatever the new rectangle overlaps is merged into it, until it
    // overlaps nothing.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if (areas[i].Overlaps(rect)) {
                rect = rect.Union(areas[i]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                // The scan starts over because the grown rectangle may now reach areas that were
                // already passed.
                break;
            }
        }
    }
    areas.push_back(rect);
    if (areas.size() <= std::max<std::size_t>(1, max_rects)) return;
    // Too many: merge the pair whose union adds the least area.
    std::size_t best_i = 0, best_j = 1;
    long long best = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            // Pixels the union covers beyond the two areas: two of 100 pixels whose union has 300
            // cost 100.
            const long long growth =
                areas[i].Union(areas[j]).Area() - areas[i].Area() - areas[j].Area();
            if (growth < best) {
                best = growth;
                best_i = i;
                best_j = j;
            }
        }
    }
    const PixelRect joined = areas[best_i].Union(areas[best_j]);
    // best_j is the larger index, so it is erased first; the other order would shift it.
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best_j));
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best_i));
    // The joined rectangle may overlap others, so it is added like a new one. Two areas left and
    // one comes back, so the list shrinks each time and the recursion ends.
    AddArea(areas, joined, max_rects);
}

namespace {

bool SameFootprint(const Footprint& a, const Footprint& b) {
    return a.identity == b.identity && a.fingerprint == b.fingerprint && a.bounds == b.bounds;
}

// Positions in `values` (-1: unpaired) of the longest strictly increasing run
// of paired values, marked in `keep`.
void MarkLongestIncreasingRun(const std::vector<std::ptrdiff_t>& values, std::vector<bool>& keep) {
    std::vector<std::size_t> tails;  // tails[k]: position ending the best run of length k + 1
    std::vector<std::ptrdiff_t> previous(values.size(), -1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < 0) continue;
        // The values at `tails` are ascending, which is what makes the binary search valid. The
        // entry found is the first run end not smaller than this value.
        const auto at =
            std::lower_bound(tails.begin(), tails.end(), values[i],
                             [&](std::size_t t, std::ptrdiff_t v) { return values[t] < v; });
        // Links to the end of the run one shorter as it is now; later replacements in `tails` do
        // not alter this link.
        if (at != tails.begin()) previous[i] = static_cast<std::ptrdiff_t>(*(at - 1));
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    // Walks the links back from the end of the longest run; -1 marks its start, or that nothing
    // was paired.
    for (std::ptrdiff_t i = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); i >= 0;
         i = previous[static_cast<std::size_t>(i)]) {
        keep[static_cast<std::size_t>(i)] = true;
    }
}

}  // namespace

std::vector<PixelRect> ChangedAreas(const std::vector<Footprint>& before,
                                    const std::vector<Footprint>& now, std::size_t max_rects) {
    std::vector<PixelRect> areas;
    // Mostly each command is where it was: compared place by place.
    bool same_places = before.size() == now.size();
    for (std::size_t i = 0; same_places && i < now.size(); ++i) {
        same_places = before[i].identity == now[i].identity;
    }
    if (same_places) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (SameFootprint(before[i], now[i])) continue;
            // The old bounds uncover what lay beneath, the new ones show the command where it is
            // now.
            AddArea(areas, before[i].bounds, max_rects);
            AddArea(areas, now[i].bounds, max_rects);
        }
        return areas;
    }
    // Commands came, went or moved in the order: each new command is paired
    // with the first unpaired old one that is the same command drawing the
    // same way.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> old_by_key;
    // Bounds are left out of the key; SameFootprint compares them, along with the full identity
    // and fingerprint, so two commands that share a key are not paired by mistake.
    auto key = [](const Footprint& f) {
        return (f.identity * 0x9E3779B97F4A7C15ULL) ^ f.fingerprint;
    };
    // Filled from the back, so the earliest command is last in its list and is cheap to erase when
    // duplicates are paired in draw order.
    for (std::size_t i = before.size(); i-- > 0;) old_by_key[key(before[i])].push_back(i);
    std::vector<std::ptrdiff_t> paired(now.size(), -1);  // per new command: its old one
    for (std::size_t j = 0; j < now.size(); ++j) {
        auto it = old_by_key.find(key(now[j]));
        if (it == old_by_key.end()) continue;
        std::vector<std::size_t>& candidates = it->second;  // last is first in draw order
        for (std::size_t c = candidates.size(); c-- > 0;) {
            if (SameFootprint(before[candidates[c]], now[j])) {
                paired[j] = static_cast<std::ptrdiff_t>(candidates[c]);
                // Each old command is paired at most once, so the paired values are distinct.
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(c));
                break;
            }
        }
    }
    // Pairs out of order change what lies over what: only the longest run in
    // the same order stays unchanged.
    std::vector<bool> kept_new(now.size(), false);
    // With A, B, C before and C, A, B now, `paired` is {2, 0, 1}: A and B are kept, and only C's
    // bounds are redrawn.
    MarkLongestIncreasingRun(paired, kept_new);
    std::vector<bool> kept_old(before.size(), false);
    for (std::size_t j = 0; j < now.size(); ++j) {
        // A kept position is a paired one, as the run skips -1, so the cast to an index is valid.
        if (kept_new[j]) kept_old[static_cast<std::size_t>(paired[j])] = true;
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!kept_old[i]) AddArea(areas, before[i].bounds, max_rects);
    }
    for (std::size_t j = 0; j < now.size(); ++j) {
        if (!kept_new[j]) AddArea(areas, now[j].bounds, max_rects);
    }
    return areas;
}

}  // namespace engine
