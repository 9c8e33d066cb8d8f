#pragma once

// The cashier's replies, read whole into plain records before any panel
// changes: a reply that is short, or whose count is negative, throws
// core::PacketError from its reader, the connection logs and drops it, and
// the panel stays as it was. Counts are signed bytes on the wire, so a list
// holds at most 127 entries.
//
// Every reader starts where a reply handler's reader stands (after the
// status byte) and reads the fields in the order the server writes them.
// Amounts of money are held as 64-bit values whatever their wire width.

#include <cstdint>
#include <string>
#include <vector>

namespace core {
class IncomingPacket;
}

namespace cashier {

// ---- top-up ----

struct PaymentMethod {
    std::string code;   // "GIFT", "SMS", "SMS+", "CARD", "IAP" or one without content
    std::string title;  // as the server writes it; the tab shows it in upper case
};
std::vector<PaymentMethod> ReadPaymentMethods(core::IncomingPacket& reply);

struct SmsPackage {
    std::string content;  // the message text
    std::string number;   // the service number
    std::string gold;     // decimal digits, as the server writes them
    std::string price;    // VND, decimal digits
};
std::vector<SmsPackage> ReadSmsPackages(core::IncomingPacket& reply);

struct SmsPlusPackage {
    std::string content;
    std::string number;
    std::int64_t price = 0;  // VND
    std::int64_t gold = 0;
};
struct SmsPlusTelco {
    std::string code;
    std::string name;
    std::vector<SmsPlusPackage> packages;
};
std::vector<SmsPlusTelco> ReadSmsPlusTelcos(core::IncomingPacket& reply);

// Length limits of a scratch card's code and serial, in characters. The
// server writes them as single bytes; they are read unsigned, so a limit up
// to 255 keeps its value.
struct CardLimits {
    int code_min = 0;
    int code_max = 0;
    int serial_min = 0;
    int serial_max = 0;
    bool enabled = false;
};
struct CardTelco {
    std::string code;
    std::string name;
    CardLimits limits;
};
struct CardDenomination {
    std::int64_t value = 0;  // VND, exactly as the server gave it
    std::int64_t gold = 0;
};
struct CardData {
    std::vector<CardDenomination> denominations;
    std::vector<CardTelco> telcos;
    std::string note;
};
CardData ReadCardData(core::IncomingPacket& reply);

struct IapProduct {
    std::string id;
    std::int64_t price = 0;  // VND
    std::int64_t gold = 0;
};
std::vector<IapProduct> ReadIapProducts(core::IncomingPacket& reply);

// ---- cash-out ----

struct CashOutTelco {
    std::string code;
    std::string name;
};
struct CashOutValue {
    std::int64_t face = 0;   // VND
    std::int64_t price = 0;  // Gold
};
struct CashOutCatalogue {
    std::vector<CashOutTelco> telcos;
    std::vector<CashOutValue> values;
};
CashOutCatalogue ReadCashOutCatalogue(core::IncomingPacket& reply);

struct CashOutRequest {
    std::string card;
    std::string status;
    std::string third;
    std::string detail;
    std::int32_t id = 0;
};
std::vector<CashOutRequest> ReadCashOutRequests(core::IncomingPacket& reply);

// Rows of a fixed number of texts each (all exchanges: 4, policy: 5).
std::vector<std::vector<std::string>> ReadTextRows(core::IncomingPacket& reply,
                                                   int texts_per_row, const char* what);

struct CashOutPolicy {
    std::string note;
    std::vector<std::vector<std::string>> rows;  // 5 texts each
};
CashOutPolicy ReadCashOutPolicy(core::IncomingPacket& reply);

// ---- money transfer ----

struct FoundPlayer {
    std::string nick;
    std::int32_t avatar = 0;
    bool online = false;
};
struct PlayerSearchPage {
    std::vector<FoundPlayer> players;  // every entry of the reply, in order
    std::int32_t previous_page = 0;    // below 1: none
    std::int32_t next_page = 0;        // below 1: none
};
// FRIEND.LIST's reply, read by its codec (core/PlayerSearch.h).
PlayerSearchPage ReadPlayerSearchPage(core::IncomingPacket& reply);

}  // namespace cashier
