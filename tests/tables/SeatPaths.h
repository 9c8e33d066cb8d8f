/*
 * Builds the scene paths by which tests look up a seat's views: each per-scene helper fixes the
 * root name and passes seat and view on unchanged. The view may itself be a path, so
 * TienLenSeat(1, "Chat/Line") gives "TLMN/Seats/Seat1/Chat/Line".
 */
#pragma once

// The path of a view of a seat, per table scene: "<scene>/Seats/Seat<n>/<view>".

#include <string>

namespace tables::test {

inline std::string SeatViewPath(const char* scene, int seat, const std::string& view) {
    // The scene becomes a std::string first, since two character pointers cannot be joined with +.
    return std::string(scene) + "/Seats/Seat" + std::to_string(seat) + "/" + view;
}

inline std::string TienLenSeat(int seat, const std::string& view) { return SeatViewPath("TLMN", seat, view); }
inline std::string ManBoardSeat(int seat, const std::string& view) { return SeatViewPath("ManBoard", seat, view); }
inline std::string MauBinhSeat(int seat, const std::string& view) { return SeatViewPath("MauBinh", seat, view); }
inline std::string PhomSeat(int seat, const std::string& view) { return SeatViewPath("Phom", seat, view); }
inline std::string PokerSeat(int seat, const std::string& view) { return SeatViewPath("Poker", seat, view); }
inline std::string XiDachSeat(int seat, const std::string& view) { return SeatViewPath("XiDach", seat, view); }
inline std::string XiToSeat(int seat, const std::string& view) { return SeatViewPath("XiTo", seat, view); }

}  // namespace tables::test
