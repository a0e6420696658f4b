#include "DemoClimb.h"

#include "Climbs.h"

#include <gtest/gtest.h>

namespace {

// Climbs of the demo that end once they settle whether enough of twenty are won: they end at
// the same climb, having counted the same, on one thread as on three; they are the first climbs
// of a full run of that many; and they end as soon as it is settled, not a climb before. The
// model as it is wins nearly every climb, so the tenth win settles it; a clumsy one loses the
// sixth climb that leaves fewer than fifteen wins possible.
TEST(ClimbMany, ClimbsThatEndOnceSettledEndAtTheSameClimbOnAnyThreads)
{
    const RecordedClimb& climb = DemoClimb();
    struct Case {
        PlayerModel Model;
        int Wins;
        bool Enough;
    };
    const Case cases[] = {{PlayerModel{}, 10, true}, {PlayerModel{.PressOff = 6, .TurnOff = 5.0f}, 15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Enough ? "won enough" : "lost too many");
        ClimbsUntil until;
        until.Wins = c.Wins;
        const WinRate one = ClimbMany(climb, c.Model, 20, 3, 1, {}, until);
        const WinRate three = ClimbMany(climb, c.Model, 20, 3, 3, {}, until);
        EXPECT_LT(one.Climbs, 20);
        EXPECT_EQ(three.Climbs, one.Climbs);
        EXPECT_EQ(three.Won, one.Won);
        EXPECT_EQ(three.FailedAt, one.FailedAt);
        EXPECT_EQ(ClimbMany(climb, c.Model, one.Climbs, 3, 2).Won, one.Won);
        if (c.Enough)
            EXPECT_EQ(one.Won, c.Wins);
        else
            EXPECT_EQ(one.Climbs - one.Won, 20 - c.Wins + 1);
    }
}

} // namespace
