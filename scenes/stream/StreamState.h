#pragma once

#include <array>

// The running values of one live stream. The stream scene keeps one for the whole process and
// never saves it; a new stream starts it afresh except for the selected row and the two tick
// counters, which carry over from the previous stream of the process.
namespace stream {

inline constexpr int kGiftKinds = 6;
inline constexpr int kRowCount = 10;
inline constexpr int kHeatMax = 100;

struct StreamState {
    int playTime = 0;                     // in-game hours streamed
    int giftTimes = 0;                    // multiplier of the last fan row at the action line
    float isDiscount = 0;                 // the streamer's share of the gift value
    int selectFirstType = 0;              // stream type
    int selectSecondType = 0;             // content group
    int selectThirdType = 0;              // content item
    int allPeopleNum = 0;                 // audience
    std::array<int, kGiftKinds> gifts{};  // gifts received, by kind 1..6
    int selectRedInt = 0;                 // red packet: 0 closed, 1 open, 2 small sent, 3 big sent
    // The figures the stream writes back are kept as wide as the file keeps them.
    long long selectTypeExp = 0;  // running proficiency
    long long selectTypeMaxExp = 0;
    int isGiftAn = 0;          // phase of the gift effect on screen
    int hotInt = 0;            // heat
    long long banStopInt = 0;  // mute allowance
    long long banDoubleInt = 0;
    long long banUnknownInt = 0;  // sure gift
    long long banQuarrelInt = 0;
    int addPeopleInt = 0;    // audience growth per tick
    long long fansNum1 = 0;  // passer-by
    long long fansNum2 = 0;  // loyal
    long long fansNum3 = 0;  // haters
    int conversionInt = 0;   // ticks toward the next hour
    int selectTimeFans = 0;  // audience pool
    long long powerInt = 0;  // stamina, as wide as the file keeps it
    long long timeInt = 0;   // game clock in hours, as wide as the file keeps it
    int isRandom = 0;        // random-event counter
    int randss = 0;          // the random event's index
    // Carried over between streams.
    int isSelectBan = 0;
    long long allFansNum = 0;
    int giftInt = 0;

    // Every value but the carried-over three back to 0.
    void beginNew() {
        StreamState fresh;
        fresh.isSelectBan = isSelectBan;
        fresh.allFansNum = allFansNum;
        fresh.giftInt = giftInt;
        *this = fresh;
    }
};

}  // namespace stream
