/*
 * Checks the red packet rules on a bare StreamState and slot, without a scene. The panel must be
 * toggled open before a packet can be sent; sending takes the price from the slot's money and
 * moves selectRedInt from 1 to 2 or 3, after which neither call has any effect.
 */
#include <gtest/gtest.h>

#include "scenes/stream/RedPackets.h"
#include "tests/stream/StreamSlotBuilder.h"

using engine::Value;
using stream::Packet;
using stream::StreamState;
namespace st = stream_test;

namespace {

class RedPacketsTest : public st::StreamRulesTest {
  protected:
    void withMoney(Value money) { (*slot.dict())["money"] = std::move(money); }

    StreamState state;
    Value slot = st::slot(8);
};

}  // namespace

TEST_F(RedPacketsTest, APacketIsSentAtItsPriceAndNotBelow) {
    struct Case {
        Packet packet;
        // Given as a string or an integer; a refused packet must leave the very same value behind.
        Value money;
        bool sent;
        const char* left;
        int state;
    };
    const Case cases[] = {
        {Packet::Small, "500", true, "0", 2},
        {Packet::Small, "499", false, "499", 1},
        {Packet::Big, 1999, false, "", 1},
        {Packet::Big, "2000", true, "0", 3},
        {Packet::Big, "10000000000", true, "9999998000", 3},
    };
    for (const Case& c : cases) {
        // Needed for each case, since a panel that has sent a packet cannot be opened again.
        state = {};
        withMoney(c.money);
        ASSERT_TRUE(stream::toggleRedPackets(state));
        EXPECT_EQ(stream::sendRedPacket(state, slot, c.packet), c.sent) << c.money.asString();
        EXPECT_EQ(state.selectRedInt, c.state);
        if (c.sent) {
            EXPECT_EQ(slot["money"], Value(c.left));
        } else {
            EXPECT_EQ(slot["money"], c.money);
        }
    }
}

TEST_F(RedPacketsTest, ThePanelOpensAndClosesUntilAPacketIsSent) {
    EXPECT_FALSE(stream::sendRedPacket(state, slot, Packet::Small));  // closed
    EXPECT_TRUE(stream::toggleRedPackets(state));
    EXPECT_EQ(state.selectRedInt, 1);
    EXPECT_TRUE(stream::toggleRedPackets(state));
    EXPECT_EQ(state.selectRedInt, 0);
    stream::toggleRedPackets(state);
    EXPECT_TRUE(stream::sendRedPacket(state, slot, Packet::Small));
    EXPECT_FALSE(stream::toggleRedPackets(state));
    EXPECT_FALSE(stream::sendRedPacket(state, slot, Packet::Big));
    EXPECT_EQ(state.selectRedInt, 2);
    // One small packet at 500 was paid; the refused big one took nothing.
    EXPECT_EQ(slot["money"], Value("1500"));
}
