#pragma once

#include "engine/data/Value.h"
#include "scenes/stream/StreamState.h"

// Once per stream the player may pay for a red packet that adds heat on every later tick.
namespace stream {

enum class Packet { Small, Big };
enum RedPacketState { kPacketsClosed, kPacketsOpen, kSmallPacketSent, kBigPacketSent };

struct PacketKind {
    long long price;
    int sent;
    const char* animation;
};
const PacketKind& packetKind(Packet packet);

// Opens or closes the panel; once a packet has been sent it stays shut. True when it moved.
bool toggleRedPackets(StreamState& state);
// Pays from the slot's money when the panel is open and the money suffices.
bool sendRedPacket(StreamState& state, engine::Value& slot, Packet packet);

}  // namespace stream
