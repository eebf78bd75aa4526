#pragma once

#include "scores/HighScores.h"
#include "site/Entry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zarvok::site {

// The visible entries in table order: score descending, then id ascending
// (the earlier submission first), with each entry's place worked out when it
// is read. Every call is O(log n), a slice O(log n + rows). Not thread-safe.
// An entry's rank must be one of the game's six titles, its name text the
// game can write and its day empty or "YYYY-MM-DD"; assign and insert throw
// std::invalid_argument otherwise.
class RankedEntries {
public:
    // Replaces the content with `entries`, in any order, ids distinct; O(n)
    // when they come in table order.
    void assign(std::vector<Entry> entries);
    // False, and no change, when the id is already there.
    bool insert(const Entry& entry);
    // False when the id is absent.
    bool erase(std::int64_t id);
    std::int64_t size() const;
    // The entry with its place filled, or none.
    std::optional<Entry> find(std::int64_t id) const;
    // Up to `limit` entries from place offset + 1, places filled; none past
    // the end. A negative offset or limit counts as 0.
    std::vector<Entry> slice(std::int64_t offset, std::int64_t limit) const;

private:
    static constexpr std::size_t dateLength = 10;
    using NodeIndex = std::int32_t;
    static constexpr NodeIndex none = -1;

    // A treap: table order from left to right, and no node's priority above
    // its parent's, which keeps the expected depth logarithmic. The name
    // lies within, so that a million nodes take the same memory whatever
    // the names, and none is allocated on its own.
    struct Node {
        std::int64_t id = 0;
        std::int32_t score = 0;
        NodeIndex left = none;
        NodeIndex right = none;
        std::int32_t size = 1; // of the subtree below and including the node
        std::uint32_t priority = 0;
        std::int32_t days = 0;
        std::int64_t submitted = 0;
        std::uint8_t rank = 0; // into zarvok::ranks
        std::uint8_t nameLength = 0;
        bool verified = false;
        std::array<char, maxNameLength> name{}; // Windows-1252, see site/Windows1252.h
        std::array<char, dateLength> daily{};   // "YYYY-MM-DD", or all zero
    };
    using Key = std::pair<std::int32_t, std::int64_t>; // score, id

    static Node packed(const Entry& entry);
    static Key keyOf(const Node& node) { return {node.score, node.id}; }
    static bool before(Key a, Key b) { return a.first > b.first || (a.first == b.first && a.second < b.second); }
    Entry unpacked(NodeIndex node, std::int64_t place) const;

    std::int32_t sizeOf(NodeIndex node) const { return node == none ? 0 : nodes_[node].size; }
    void resize(NodeIndex node);
    std::int32_t resizeAll(NodeIndex node);
    // The nodes before `key`, and the others.
    std::pair<NodeIndex, NodeIndex> split(NodeIndex node, Key key);
    // `a` and `b` as one tree; every node of `a` comes before every node of `b`.
    NodeIndex merge(NodeIndex a, NodeIndex b);
    NodeIndex insertAt(NodeIndex node, NodeIndex added);
    NodeIndex eraseAt(NodeIndex node, Key key);
    std::int64_t placeOf(Key key) const;

    std::vector<Node> nodes_;
    std::vector<NodeIndex> freeNodes_; // erased, for the next inserts
    std::unordered_map<std::int64_t, NodeIndex> byId_;
    NodeIndex root_ = none;
    // Seeded unpredictably, so that no one can line scores up with the
    // priorities to come and grow a deep tree.
    std::mt19937 priorities_{std::random_device{}()};
};

} // namespace zarvok::site
