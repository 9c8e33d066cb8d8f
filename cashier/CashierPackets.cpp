/*
 * Turns the cashier's reply packets into records, field by field in wire order. The lists follow
 * one pattern: ReadByteCount gives the number of entries, the vector is made that long, and a loop
 * fills each entry in place. The reads carry no field names or tags, so a read that is added,
 * dropped, moved or given another width shifts whatever is read after it. The readers keep no
 * state of their own; the position lies in the reply.
 */
#include "cashier/CashierPackets.h"

#include "core/CountedRows.h"
#include "core/IncomingPacket.h"
#include "core/PacketError.h"
#include "core/PlayerSearch.h"

namespace cashier {
namespace {

int ReadUnsignedByte(core::IncomingPacket& reply) {
    // The mask drops the sign: a byte that arrives as -56 becomes 200, while 0 to 127 stay as they
    // are.
    return reply.ReadByte() & 0xFF;
}

}  // namespace

std::vector<PaymentMethod> ReadPaymentMethods(core::IncomingPacket& reply) {
    // The vector has its full size before the first entry is read, so the loop runs once per
    // counted entry; a count of 0 gives an empty list.
    std::vector<PaymentMethod> methods(static_cast<std::size_t>(core::ReadByteCount(reply, "payment methods")));
    for (PaymentMethod& method : methods) {
        method.code = reply.ReadString();
        method.title = reply.ReadUnicodeString();
    }
    return methods;
}

std::vector<SmsPackage> ReadSmsPackages(core::IncomingPacket& reply) {
    std::vector<SmsPackage> packages(static_cast<std::size_t>(core::ReadByteCount(reply, "SMS packages")));
    for (SmsPackage& package : packages) {
        package.content = reply.ReadString();
        package.number = reply.ReadString();
        package.gold = reply.ReadUnicodeString();
        package.price = reply.ReadUnicodeString();
    }
    return packages;
}

std::vector<SmsPlusTelco> ReadSmsPlusTelcos(core::IncomingPacket& reply) {
    // The heading has to be read although it is dropped, or its bytes would be taken for the telco
    // count.
    reply.ReadUnicodeString();  // a heading the panel does not show
    std::vector<SmsPlusTelco> telcos(static_cast<std::size_t>(core::ReadByteCount(reply, "SMS+ telcos")));
    for (SmsPlusTelco& telco : telcos) {
        telco.code = reply.ReadString();
        telco.name = reply.ReadUnicodeString();
        // Each telco brings its own package count right after its name, so one may have three
        // packages and the next none.
        telco.packages.resize(static_cast<std::size_t>(core::ReadByteCount(reply, "SMS+ packages")));
        for (SmsPlusPackage& package : telco.packages) {
            package.content = reply.ReadString();
            package.number = reply.ReadString();
            package.price = reply.ReadInt32();
            package.gold = reply.ReadInt32();
        }
    }
    return telcos;
}

CardData ReadCardData(core::IncomingPacket& reply) {
    CardData data;
    data.denominations.resize(static_cast<std::size_t>(core::ReadByteCount(reply, "card denominations")));
    for (CardDenomination& denomination : data.denominations) {
        // Both amounts are 32 bits wide here and widen into the record's 64-bit fields; the store
        // products below use 64-bit reads instead.
        denomination.value = reply.ReadInt32();
        denomination.gold = reply.ReadInt32();
    }
    data.telcos.resize(static_cast<std::size_t>(core::ReadByteCount(reply, "card telcos")));
    for (CardTelco& telco : data.telcos) {
        telco.code = reply.ReadString();
        telco.name = reply.ReadUnicodeString();
        telco.limits.code_min = ReadUnsignedByte(reply);
        telco.limits.code_max = ReadUnsignedByte(reply);
        telco.limits.serial_min = ReadUnsignedByte(reply);
        telco.limits.serial_max = ReadUnsignedByte(reply);
        // The value 1 alone enables the telco; any other byte leaves it disabled.
        telco.limits.enabled = reply.ReadByte() == 1;
    }
    data.note = reply.ReadUnicodeString();
    return data;
}

std::vector<IapProduct> ReadIapProducts(core::IncomingPacket& reply) {
    std::vector<IapProduct> products(static_cast<std::size_t>(core::ReadByteCount(reply, "store products")));
    for (IapProduct& product : products) {
        product.id = reply.ReadUnicodeString();
        product.price = reply.ReadInt64();
        product.gold = reply.ReadInt64();
    }
    return products;
}

CashOutCatalogue ReadCashOutCatalogue(core::IncomingPacket& reply) {
    CashOutCatalogue catalogue;
    catalogue.telcos.resize(static_cast<std::size_t>(core::ReadByteCount(reply, "cash-out telcos")));
    for (CashOutTelco& telco : catalogue.telcos) {
        telco.code = reply.ReadString();
        telco.name = reply.ReadUnicodeString();
    }
    catalogue.values.resize(static_cast<std::size_t>(core::ReadByteCount(reply, "cash-out card values")));
    for (CashOutValue& value : catalogue.values) {
        // ExchangeControl sends this face value back as 32 bits, which loses nothing because it is
        // read as 32 bits here.
        value.face = reply.ReadInt32();
        value.price = reply.ReadInt32();
    }
    return catalogue;
}

std::vector<CashOutRequest> ReadCashOutRequests(core::IncomingPacket& reply) {
    std::vector<CashOutRequest> requests(
        static_cast<std::size_t>(core::ReadByteCount(reply, "cash-out requests")));
    for (CashOutRequest& request : requests) {
        request.card = reply.ReadUnicodeString();
        request.status = reply.ReadUnicodeString();
        request.third = reply.ReadUnicodeString();
        request.detail = reply.ReadUnicodeString();
        request.id = reply.ReadInt32();
    }
    return requests;
}

std::vector<std::vector<std::string>> ReadTextRows(core::IncomingPacket& reply,
                                                   int texts_per_row, const char* what) {
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(core::ReadByteCount(reply, what)));
    for (std::vector<std::string>& row : rows) {
        row.reserve(static_cast<std::size_t>(texts_per_row));
        // A row is either filled with exactly texts_per_row texts or the read throws, so callers
        // can index the cells without checking the row's size.
        for (int i = 0; i < texts_per_row; ++i) row.push_back(reply.ReadUnicodeString());
    }
    return rows;
}

CashOutPolicy ReadCashOutPolicy(core::IncomingPacket& reply) {
    CashOutPolicy policy;
    policy.note = reply.ReadUnicodeString();
    // The 5 must cover the highest cell that ExchangeControl::onPolicy uses, which is cells[4].
    policy.rows = ReadTextRows(reply, 5, "policy rows");
    return policy;
}

PlayerSearchPage ReadPlayerSearchPage(core::IncomingPacket& reply) {
    const core::PlayerSearchPage read = core::ReadPlayerSearch(reply);
    PlayerSearchPage page;
    for (const core::SearchedPlayer& player : read.players) {
        // The codec's record is copied into the cashier's own type of the same name; players keep
        // their order and none is filtered out.
        page.players.push_back({.nick = player.name, .avatar = player.avatar, .online = player.online});
    }
    page.previous_page = read.previous_page;
    page.next_page = read.next_page;
    return page;
}

}  // namespace cashier
