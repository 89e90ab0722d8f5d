/*
 * Keeps the red packet panel's state in selectRedInt: closed and open alternate, and a sent value
 * is final because both functions act on those two alone.
 */
#include "scenes/stream/RedPackets.h"

#include <string>

#include "save/Keys.h"
#include "save/SaveStore.h"

namespace stream {

namespace {

constexpr PacketKind kSmall{500, kSmallPacketSent, "small"};
constexpr PacketKind kBig{2000, kBigPacketSent, "big"};

}  // namespace

const PacketKind& packetKind(Packet packet) {
    return packet == Packet::Small ? kSmall : kBig;
}

bool toggleRedPackets(StreamState& state) {
    if (state.selectRedInt == kPacketsClosed) {
        state.selectRedInt = kPacketsOpen;
        return true;
    }
    if (state.selectRedInt == kPacketsOpen) {
        state.selectRedInt = kPacketsClosed;
        return true;
    }
    return false;
}

bool sendRedPacket(StreamState& state, engine::Value& slot, Packet packet) {
    const PacketKind& kind = packetKind(packet);
    const long long money = slot[keys::kMoney].asInt64();
    // Both conditions come before the first write, so a refusal leaves state and slot untouched.
    // Money of exactly 500 buys the small packet and leaves 0.
    if (state.selectRedInt != kPacketsOpen || money < kind.price) return false;
    state.selectRedInt = kind.sent;
    setKey(slot, keys::kMoney, std::to_string(money - kind.price));
    return true;
}

}  // namespace stream
