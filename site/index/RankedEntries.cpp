/*
 * Keeps entries ranked in a treap whose nodes sit in one vector and refer to each other by index.
 * Subtree sizes let placeOf count the nodes ahead of a key, and slice find its first row, without
 * stored places that an insert would shift. byId_ leads from an id to its node and so to the score
 * and id that steer the descent. insertAt and eraseAt return the root of the changed subtree,
 * which the caller links in place of the old one. Erased slots wait in freeNodes_ for later
 * inserts.
 */
#include "site/index/RankedEntries.h"

#include "rules/Catalogue.h"
#include "site/Windows1252.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace zarvok::site {

// Runs its checks before building the node, so that insert and assign can call it ahead of any
// change to the table. The links, size and priority keep their defaults; the callers set the
// priority.
RankedEntries::Node RankedEntries::packed(const Entry& entry)
{
    const auto rank = std::find_if(ranks.begin(), ranks.end(), [&](const Rank& r) { return r.title == entry.rank; });
    if (rank == ranks.end())
        throw std::invalid_argument("entry " + std::to_string(entry.id) + ": no such rank");
    // The length is checked after the conversion, since the limit counts Windows-1252 bytes: a
    // euro sign is one here but three in UTF-8.
    const auto name = utf8ToWindows1252(entry.name);
    if (!name || name->size() > maxNameLength)
        throw std::invalid_argument("entry " + std::to_string(entry.id) + ": a name the game cannot write");
    if (!entry.daily.empty() && entry.daily.size() != dateLength)
        throw std::invalid_argument("entry " + std::to_string(entry.id) + ": a day that is no date");
    Node node;
    std::copy(entry.daily.begin(), entry.daily.end(), node.daily.begin());
    node.verified = entry.verified;
    node.nameLength = static_cast<std::uint8_t>(name->size());
    std::copy(name->begin(), name->end(), node.name.begin());
    node.id = entry.id;
    node.submitted = entry.submitted;
    node.score = entry.score;
    node.days = entry.days;
    node.rank = static_cast<std::uint8_t>(rank - ranks.begin());
    return node;
}

// The dereference relies on the name bytes having come from utf8ToWindows1252 in packed. A zero
// first byte in daily stands for an entry without a day.
Entry RankedEntries::unpacked(NodeIndex index, std::int64_t place) const
{
    const Node& node = nodes_[index];
    return Entry{node.id,
                 place,
                 node.score,
                 *windows1252ToUtf8(std::string_view(node.name.data(), node.nameLength)),
                 std::string(ranks[node.rank].title),
                 node.days,
                 node.submitted,
                 node.verified,
                 node.daily[0] ? std::string(node.daily.data(), node.daily.size()) : std::string()};
}

void RankedEntries::assign(std::vector<Entry> entries)
{
    if (entries.size() > static_cast<std::size_t>(std::numeric_limits<NodeIndex>::max()))
        throw std::invalid_argument("too many entries");
    // Room to grow, so that the first inserts neither move every node nor
    // rehash every id; capacity never written takes no memory.
    const std::size_t room = entries.size() + entries.size() / 4;
    // The new table is built in locals and moved in at the end, so a bad entry or a repeated id
    // throws with the old content still whole.
    std::vector<Node> nodes;
    nodes.reserve(room);
    for (const Entry& entry : entries)
        nodes.push_back(packed(entry));
    // The nodes hold all that is needed by now, so the entries and their strings are destroyed
    // before the id map takes its memory.
    entries = {};
    const auto inOrder = [](const Node& a, const Node& b) { return before(keyOf(a), keyOf(b)); };
    if (!std::is_sorted(nodes.begin(), nodes.end(), inOrder))
        std::sort(nodes.begin(), nodes.end(), inOrder);

    std::unordered_map<std::int64_t, NodeIndex> byId;
    byId.reserve(room);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!byId.try_emplace(nodes[i].id, static_cast<NodeIndex>(i)).second)
            throw std::invalid_argument("entry " + std::to_string(nodes[i].id) + " given twice");
    }

    // In table order, each node takes from the right edge of the tree so far
    // the run of nodes of lower priority as its left subtree, and becomes the
    // right child of the node left above them.
    std::vector<NodeIndex> rightEdge;
    // With priorities 5, 3, 8, node 1 becomes the right child of node 0. Node 2 then pops both and
    // ends with node 0, the last one popped, as its left child; node 1 stays below node 0, and
    // node 2 is the root.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto index = static_cast<NodeIndex>(i);
        Node& node = nodes[i];
        node.priority = static_cast<std::uint32_t>(priorities_());
        while (!rightEdge.empty() && nodes[rightEdge.back()].priority < node.priority) {
            node.left = rightEdge.back();
            rightEdge.pop_back();
        }
        // This also overwrites the link to the run just popped, which now hangs to the left of the
        // new node.
        if (!rightEdge.empty())
            nodes[rightEdge.back()].right = index;
        rightEdge.push_back(index);
    }

    nodes_ = std::move(nodes);
    freeNodes_.clear();
    byId_ = std::move(byId);
    root_ = rightEdge.empty() ? none : rightEdge.front();
    // The sizes wait until here because the links keep changing while the tree is built.
    resizeAll(root_);
}

bool RankedEntries::insert(const Entry& entry)
{
    if (byId_.contains(entry.id))
        return false;
    // Comes before a slot is taken, so that a refused entry leaves the table and the free list as
    // they were.
    Node node = packed(entry);
    node.priority = static_cast<std::uint32_t>(priorities_());
    NodeIndex added = none;
    if (freeNodes_.empty()) {
        if (nodes_.size() >= static_cast<std::size_t>(std::numeric_limits<NodeIndex>::max()))
            throw std::length_error("the table is full");
        added = static_cast<NodeIndex>(nodes_.size());
        nodes_.push_back(std::move(node));
    } else {
        added = freeNodes_.back();
        freeNodes_.pop_back();
        // Overwriting the whole node clears the old links and puts the size back to 1, which
        // insertAt relies on when it hangs the node in as a leaf.
        nodes_[added] = std::move(node);
    }
    byId_.emplace(nodes_[added].id, added);
    root_ = insertAt(root_, added);
    return true;
}

bool RankedEntries::erase(std::int64_t id)
{
    const auto found = byId_.find(id);
    if (found == byId_.end())
        return false;
    const NodeIndex erased = found->second;
    // The key must be read, and the node unlinked, before the slot is offered for reuse.
    root_ = eraseAt(root_, keyOf(nodes_[erased]));
    freeNodes_.push_back(erased);
    byId_.erase(found);
    return true;
}

std::int64_t RankedEntries::size() const
{
    return sizeOf(root_);
}

std::optional<Entry> RankedEntries::find(std::int64_t id) const
{
    const auto found = byId_.find(id);
    if (found == byId_.end())
        return std::nullopt;
    return unpacked(found->second, placeOf(keyOf(nodes_[found->second])));
}

std::vector<Entry> RankedEntries::slice(std::int64_t offset, std::int64_t limit) const
{
    offset = std::max<std::int64_t>(offset, 0);
    // At 100 entries, offset 95 and limit 10 leave a limit of 5. An offset past the end leaves 0,
    // and then neither loop runs.
    limit = std::clamp<std::int64_t>(limit, 0, std::max<std::int64_t>(size() - offset, 0));
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(limit));
    // The nodes still to show whose left subtree is shown or skipped: the
    // path down to place offset + 1, then an in-order walk from there.
    std::vector<NodeIndex> pending;
    std::int64_t skip = offset;
    for (NodeIndex node = root_; node != none && limit > 0;) {
        const std::int32_t leftSize = sizeOf(nodes_[node].left);
        if (skip < leftSize) {
            pending.push_back(node);
            node = nodes_[node].left;
        } else if (skip == leftSize) {
            pending.push_back(node);
            break;
        } else {
            // Passes over this node and its left subtree. With offset 5 and 3 nodes on the left, 4
            // are passed and 1 remains to be skipped on the right.
            skip -= leftSize + 1;
            node = nodes_[node].right;
        }
    }
    // The clamped limit promises enough nodes, so pending cannot run empty here. After a node
    // comes the leftmost one of its right subtree, or, without one, the nearest ancestor still
    // pending.
    while (static_cast<std::int64_t>(entries.size()) < limit) {
        const NodeIndex node = pending.back();
        pending.pop_back();
        entries.push_back(unpacked(node, offset + static_cast<std::int64_t>(entries.size()) + 1));
        for (NodeIndex next = nodes_[node].right; next != none; next = nodes_[next].left)
            pending.push_back(next);
    }
    return entries;
}

void RankedEntries::resize(NodeIndex node)
{
    nodes_[node].size = 1 + sizeOf(nodes_[node].left) + sizeOf(nodes_[node].right);
}

std::int32_t RankedEntries::resizeAll(NodeIndex node)
{
    if (node == none)
        return 0;
    const std::int32_t below = resizeAll(nodes_[node].left) + resizeAll(nodes_[node].right);
    nodes_[node].size = 1 + below;
    return nodes_[node].size;
}

// Cuts along one path from the root. A node before the key keeps its left subtree and takes the
// nearer part of its right one; the other side is the mirror image. Sizes are mended on the way
// back up.
std::pair<RankedEntries::NodeIndex, RankedEntries::NodeIndex> RankedEntries::split(NodeIndex node, Key key)
{
    if (node == none)
        return {none, none};
    if (before(keyOf(nodes_[node]), key)) {
        const auto [left, right] = split(nodes_[node].right, key);
        nodes_[node].right = left;
        resize(node);
        return {node, right};
    }
    const auto [left, right] = split(nodes_[node].left, key);
    nodes_[node].left = right;
    resize(node);
    return {left, node};
}

// The root with the higher priority stays on top and the other tree goes into its inner side,
// which keeps both the table order and the heap order.
RankedEntries::NodeIndex RankedEntries::merge(NodeIndex a, NodeIndex b)
{
    if (a == none)
        return b;
    if (b == none)
        return a;
    if (nodes_[a].priority > nodes_[b].priority) {
        nodes_[a].right = merge(nodes_[a].right, b);
        resize(a);
        return a;
    }
    nodes_[b].left = merge(a, nodes_[b].left);
    resize(b);
    return b;
}

RankedEntries::NodeIndex RankedEntries::insertAt(NodeIndex node, NodeIndex added)
{
    if (node == none)
        return added;
    // The new node belongs above this one, so the subtree is split around its key and the two
    // halves become its children.
    if (nodes_[added].priority > nodes_[node].priority) {
        const auto [left, right] = split(node, keyOf(nodes_[added]));
        nodes_[added].left = left;
        nodes_[added].right = right;
        resize(added);
        return added;
    }
    if (before(keyOf(nodes_[added]), keyOf(nodes_[node])))
        nodes_[node].left = insertAt(nodes_[node].left, added);
    else
        nodes_[node].right = insertAt(nodes_[node].right, added);
    ++nodes_[node].size;
    return node;
}

// The key must be in the subtree, or the descent would index nodes_ with none; erase makes sure of
// it through byId_.
RankedEntries::NodeIndex RankedEntries::eraseAt(NodeIndex node, Key key)
{
    if (keyOf(nodes_[node]) == key)
        return merge(nodes_[node].left, nodes_[node].right);
    if (before(key, keyOf(nodes_[node])))
        nodes_[node].left = eraseAt(nodes_[node].left, key);
    else
        nodes_[node].right = eraseAt(nodes_[node].right, key);
    --nodes_[node].size;
    return node;
}

// Adds up the nodes passed on each turn to the right, plus the node itself. As in eraseAt, the key
// must be in the tree, or the loop would run off it.
std::int64_t RankedEntries::placeOf(Key key) const
{
    std::int64_t place = 0;
    for (NodeIndex node = root_;;) {
        const Key at = keyOf(nodes_[node]);
        if (before(key, at)) {
            node = nodes_[node].left;
            continue;
        }
        place += sizeOf(nodes_[node].left) + 1;
        if (at == key)
            return place;
        node = nodes_[node].right;
    }
}

} // namespace zarvok::site
