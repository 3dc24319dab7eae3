#include "publish/publish_plan.h"

#include <gtest/gtest.h>

namespace dadarivo::publish {
namespace {

// UIDs of the program's own and of someone else's.
const std::string kEaster = "20270328-easter@dadarivo11.feastbook-desktop-calendar";
const std::string kLent = "20270214-lent-1@dadarivo11.feastbook-desktop-calendar";
const std::string kOldSpring = "20270320-spring@dadarivo11.feastbook-desktop-calendar";
const std::string kOtherYear = "20260405-easter@dadarivo11.feastbook-desktop-calendar";
const std::string kUsers = "choir-practice-17@example.org";

StoredEvent Unedited(const std::string& uid, const std::string& digest, std::optional<int> year = 2027) {
  return {uid, year, digest, digest};
}
StoredEvent Edited(const std::string& uid, const std::string& published, const std::string& now) {
  return {uid, 2027, published, now};
}

struct PlanCase {
  std::string name;
  std::vector<WantedEvent> wanted;
  std::vector<StoredEvent> stored;
  std::vector<PlanStep> expected;
};

class PublishPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PublishPlanTest, PlansEachEventOnce) {
  const PlanCase& c = GetParam();
  EXPECT_EQ(PlanPublishing(c.wanted, c.stored, 2027, 2027), c.expected);
}

using S = StepKind;
constexpr std::optional<std::size_t> kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, PublishPlanTest,
    ::testing::Values(
        PlanCase{"EmptyCollectionGetsEveryEvent",
                 {{kLent, "a"}, {kEaster, "b"}},
                 {},
                 {{S::Add, 0, kNone}, {S::Add, 1, kNone}}},
        PlanCase{"SameContentIsAlreadyRight", {{kEaster, "b"}}, {Unedited(kEaster, "b")}, {{S::AlreadyRight, 0, 0}}},
        // The content is what counts, also without the program's marks.
        PlanCase{"SameContentWithoutMarksIsAlreadyRight",
                 {{kEaster, "b"}},
                 {{kEaster, std::nullopt, "", "b"}},
                 {{S::AlreadyRight, 0, 0}}},
        PlanCase{"UneditedButChangedByTheRulesIsUpdated",
                 {{kEaster, "new"}},
                 {Unedited(kEaster, "old")},
                 {{S::Update, 0, 0}}},
        PlanCase{"EditedOnTheServerIsAConflict",
                 {{kEaster, "new"}},
                 {Edited(kEaster, "old", "someone's")},
                 {{S::Conflict, 0, 0}}},
        PlanCase{"EditedAndTheRulesUnchangedIsStillAConflict",
                 {{kEaster, "b"}},
                 {Edited(kEaster, "b", "someone's")},
                 {{S::Conflict, 0, 0}}},
        PlanCase{
            "WithoutADigestItCountsAsEdited", {{kEaster, "new"}}, {{kEaster, 2027, "", "old"}}, {{S::Conflict, 0, 0}}},
        PlanCase{"NoLongerGivenAndUneditedIsRemoved",
                 {{kEaster, "b"}},
                 {Unedited(kOldSpring, "s"), Unedited(kEaster, "b")},
                 {{S::AlreadyRight, 0, 1}, {S::Remove, kNone, 0}}},
        PlanCase{
            "NoLongerGivenButEditedIsAConflict", {}, {Edited(kOldSpring, "s", "someone's")}, {{S::Conflict, kNone, 0}}},
        // Never touched: another year's events, the user's own, and events
        // of the program's UIDs that do not say their year.
        PlanCase{"OtherYearsAndOtherPeoplesEventsAreLeftOut",
                 {},
                 {Unedited(kOtherYear, "o", 2026), Unedited(kUsers, "u"), Edited(kUsers, "u", "v"),
                  Unedited(kOldSpring, "s", std::nullopt)},
                 {}},
        PlanCase{"AUidTwiceInTheCollectionIsTakenOnce",
                 {},
                 {Unedited(kOldSpring, "s"), Unedited(kOldSpring, "t")},
                 {{S::Remove, kNone, 0}}}),
    [](const ::testing::TestParamInfo<PlanCase>& param) { return param.param.name; });

TEST(PublishPlanYearsTest, RemovesOnlyWithinThePublishedYears) {
  const std::vector<StoredEvent> stored = {Unedited(kOtherYear, "o", 2026), Unedited(kOldSpring, "s", 2027),
                                           Unedited("20280101-x@dadarivo11.feastbook-desktop-calendar", "x", 2028)};
  const std::vector<PlanStep> expected = {{S::Remove, kNone, 1}, {S::Remove, kNone, 2}};
  EXPECT_EQ(PlanPublishing({}, stored, 2027, 2028), expected);
}

}  // namespace
}  // namespace dadarivo::publish
