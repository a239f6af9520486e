#pragma once
// The place a deleted component leaves. Deleting a component empties the
// names of its nodes wherever they were held (a setpoint manager's node, an
// air loop's supply outlet), removes its rows, and with them the objects
// left without rows (its branch, the branch's row in its list, its
// equipment list and the plant's operation scheme). The document keeps what
// a Delete emptied; a component then linked at every port where the deleted
// one was linked takes its place: what the Delete emptied is given back,
// the deleted component's names read as the new one's (its name, its node
// names port by port, its object type in the rows that name it), where
// nothing else has been put there since. The vacancy lives as long as the
// document in the editor; deleting or re-laying a node it was linked to
// drops it.
#include <functional>
#include <memory>
#include <vector>

namespace plenarium {

class TGraphDocument;
class TGraphLink;
class TGraphNode;
struct TVacancy;

// The vacancies of one document.
class TVacancies {
public:
    TVacancies();
    ~TVacancies();
    TVacancies(const TVacancies&) = delete;
    TVacancies& operator=(const TVacancies&) = delete;

    // A node's deletion begins, its links still in place: which ports it is
    // linked at, for a component. The vacancies it was a neighbour of go.
    void NodeDeleting(const TGraphNode& node);
    // Runs `clear`, which clears the references to `node` (its links gone),
    // and keeps what it emptied when `node` was noted by NodeDeleting.
    void Clearing(TGraphDocument& doc, TGraphNode& node, const std::function<void()>& clear);
    // After `link` was made: the node at its far end from a vacancy's
    // neighbour takes that place when it is now linked at every one of them.
    // Whether one was taken.
    bool Linked(TGraphDocument& doc, const TGraphLink& link);
    void Clear();
    bool Empty() const { return kept_.empty(); }

private:
    std::unique_ptr<TVacancy> pending_;
    std::vector<std::unique_ptr<TVacancy>> kept_;
};

}  // namespace plenarium
