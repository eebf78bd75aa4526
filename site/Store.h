#pragma once

#include "site/CodeValidator.h"
#include "site/Entry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok::site {

enum class SubmitOutcome {
    Added,
    AlreadyThere, // the same code was submitted before
    Hidden,       // the same code's entry was taken off the table
};

struct SubmitResult {
    SubmitOutcome outcome = SubmitOutcome::Added;
    std::optional<Entry> entry; // none when hidden
};

struct TablePage {
    std::int64_t total = 0; // entries on the table, hidden ones left out
    std::vector<Entry> entries;
};

// The world table. Every call may run on any worker thread at the same time
// as others. A submission is committed before the call returns.
class Store {
public:
    virtual ~Store() = default;

    virtual SubmitResult submit(const ValidCode& code, std::int64_t submittedAt) = 0;
    // Entries by place, from place offset + 1.
    virtual TablePage page(std::int64_t offset, std::int64_t limit) = 0;
    // None for an unknown or hidden entry.
    virtual std::optional<Entry> entry(std::int64_t id) = 0;
    // False when there is no such entry.
    virtual bool setHidden(std::int64_t id, bool hidden) = 0;
};

// A database that cannot be opened or used; the message names no secret.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "sqlite:PATH" or a "postgresql://" (or "postgres://") connection address.
// `connections` is how many calls can run at once.
std::unique_ptr<Store> openStore(std::string_view database, std::size_t connections);

} // namespace zarvok::site
