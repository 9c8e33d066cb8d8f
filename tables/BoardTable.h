#pragma once

// BoardTable: the base of the board tables (xiangqi, chess), on GameTable
// (tables/GameTable.h). A board table has two fixed seats, slot 0 and slot
// 1, whoever watches (its policy: seatCount 2, SeatOrder::Fixed); the own
// seat is found by user id (OwnSeatBy::UserId). It adds:
//
//   - the board flip: while the player sits on slot 1 the board is shown
//     from that side (boardFlipped; the game turns its board in
//     OnBoardFlipped); slot 1 emptied turns it back;
//   - sitting down and standing up: changeClientMode(1 or 0) sends
//     SET_CLIENT_MODE; its answer sets the client mode, swaps the sit and
//     stand buttons and shows the notice for a second;
//   - the leave rule of a board game: a seated player registers to leave
//     during a match with SET_CLIENT_MODE (0 registers, 1 takes it back),
//     and the registration changes when the server accepts it; the client
//     mode is kept and sent on leaving.
//
// Layout fields (besides GameTable's): "sitButton", "standButton",
// "notice", "noticeText". Operation: "changeClientMode" (1 sit down, 0
// stand up).

#include <cstdint>

#include "engine/Object.h"
#include "tables/GameTable.h"

namespace tables {

class BoardTable : public GameTable {
  public:
    static constexpr const char* kSatDownText = "Bạn đã ngồi vào bàn";
    static constexpr const char* kStoodUpText = "Bạn đã đứng dậy";
    static constexpr float kNoticeSeconds = 1.0f;
    // The slot whose player sees the board turned.
    static constexpr std::int32_t kFlippedSlot = 1;

    explicit BoardTable(const TablePolicy& policy) : GameTable(policy) {}

    engine::Ref<engine::Node> sitButton;
    engine::Ref<engine::Node> standButton;
    engine::Ref<engine::Node> notice;
    engine::Ref<engine::Text> noticeText;

    bool boardFlipped = false;

    // Asks to sit down (1) or stand up (0).
    void changeClientMode(int mode);
    void onClientModeChanged(std::int32_t mode);

    void Bind(engine::Binder& b) override;

  protected:
    bool TakesPartInMatch() const final { return seats.IsSeated(); }
    std::int32_t LeavingClientMode() const final;
    void RequestLeaveRegistration(bool registered) final;
    void OnSnapshot(const TableSnapshot& snapshot) final;
    void OnSeatTaken(const TablePlayerInfo& record) final;
    void OnSeatVacated(std::int32_t seat) final;

    // The board turned to `flipped` (after boardFlipped changed).
    virtual void OnBoardFlipped(bool flipped) { (void)flipped; }
    // A seat was taken or vacated (after the board turned).
    virtual void OnBoardSeatChanged(std::int32_t seat) { (void)seat; }

  private:
    void Flip(bool flipped);
};

}  // namespace tables
