#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace dadarivo::publish {

// An event the rules give, by its UID and the digest of its content.
struct WantedEvent {
  std::string uid;
  std::string digest;
};

// An event found in the collection (see EventContent).
struct StoredEvent {
  std::string uid;
  std::optional<int> year;   // the church year it was published for, when it says
  std::string markedDigest;  // the digest it was published with; empty when none
  std::string digest;        // the digest of its content now
};

enum class StepKind {
  Add,           // not in the collection: written only if still absent
  Update,        // published unedited, the rules now give other content: written only if unchanged since read
  AlreadyRight,  // its content is the rules' already: nothing is sent
  Remove,        // published unedited for a published year, the rules no longer give it
  Conflict,      // edited on the server since it was published: reported and left as it is
};

struct PlanStep {
  StepKind kind = StepKind::Add;
  std::optional<std::size_t> wanted;  // the wanted event it is about, when it is one
  std::optional<std::size_t> stored;  // the stored event it is about, when there is one

  bool operator==(const PlanStep&) const = default;
};

// What publishing the `wanted` events of the church years `firstYear` to
// `lastYear` into a collection holding `stored` does: a step for each wanted
// event, in their order, then one for each stored event of the program's own
// (by its UID) that the rules no longer give and that was published for one
// of those years. Every other stored event is left out: it is never touched.
// An event counts as edited when its content's digest is not the one it
// was published with.
std::vector<PlanStep> PlanPublishing(const std::vector<WantedEvent>& wanted, const std::vector<StoredEvent>& stored,
                                     int firstYear, int lastYear);

}  // namespace dadarivo::publish
