/*
 * Compares the wanted events (UID and digest) with those stored in the collection and picks one
 * step for each. Steps for wanted events come first, in wanted order, then removals in stored
 * order; each step holds indices into the two vectors.
 */
#include "publish/publish_plan.h"

#include <unordered_map>
#include <unordered_set>

#include "publish/own_event.h"

namespace dadarivo::publish {
namespace {

// Untouched since the program wrote it: the mark equals the digest computed from the stored text;
// no mark counts as edited.
bool Unedited(const StoredEvent& event) { return !event.markedDigest.empty() && event.markedDigest == event.digest; }

}  // namespace

std::vector<PlanStep> PlanPublishing(const std::vector<WantedEvent>& wanted, const std::vector<StoredEvent>& stored,
                                     int firstYear, int lastYear) {
  // A UID met twice in the collection: the first is the event, the other is
  // left alone.
  std::unordered_map<std::string, std::size_t> storedByUid;
  for (std::size_t i = 0; i < stored.size(); ++i) storedByUid.emplace(stored[i].uid, i);

  std::vector<PlanStep> steps;
  std::unordered_set<std::string> wantedUids;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    wantedUids.insert(wanted[i].uid);
    const auto found = storedByUid.find(wanted[i].uid);
    if (found == storedByUid.end()) {
      steps.push_back({StepKind::Add, i, std::nullopt});
      continue;
    }
    const StoredEvent& event = stored[found->second];
    // Same digest: nothing to do whatever the mark; otherwise an unedited event is overwritten and
    // an edited one left as a conflict.
    const StepKind kind = event.digest == wanted[i].digest ? StepKind::AlreadyRight
                          : Unedited(event)                ? StepKind::Update
                                                           : StepKind::Conflict;
    steps.push_back({kind, i, found->second});
  }
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const StoredEvent& event = stored[i];
    // Only the first stored copy of an own UID that is no longer wanted and whose year lies within
    // the years published can be removed.
    if (storedByUid.at(event.uid) != i || !IsOwnUid(event.uid) || wantedUids.contains(event.uid) || !event.year ||
        *event.year < firstYear || *event.year > lastYear) {
      continue;
    }
    steps.push_back({Unedited(event) ? StepKind::Remove : StepKind::Conflict, std::nullopt, i});
  }
  return steps;
}

}  // namespace dadarivo::publish
