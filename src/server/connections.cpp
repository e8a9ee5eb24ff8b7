/*
 * Opens the database file and keeps the idle connections to it in a stack under one mutex. A Lease
 * takes the newest idle one or opens another, and its destructor puts it back, so the pool grows
 * with the number of leases held at once. A Lease must end before its Connections does.
 */
#include "server/connections.hpp"

#include <cerrno>
#include <system_error>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::server {
namespace {

std::unique_ptr<SQLite::Database> Open(const std::filesystem::path& file) {
    auto db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 5000);
    // SQLite keeps foreign_keys per connection, not in the file, so each new connection must set
    // it.
    db->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    return db;
}

}  // namespace

Connections::Connections(const std::filesystem::path& file) : file_(file) {
    // Made here first, so that it never exists with wider rights. SQLite gives its side files the same.
    const int made = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (made < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
    ::fchmod(made, 0600);
    ::close(made);
    idle_.push_back(Open(file));
}

Connections::~Connections() = default;

Connections::Lease::Lease(Connections& connections) : connections_(connections) {
    {
        const std::lock_guard lock(connections.mutex_);
        if (!connections.idle_.empty()) {
            db_ = std::move(connections.idle_.back());
            connections.idle_.pop_back();
        }
    }
    // Opened after the lock is released, so other threads need not wait.
    if (!db_) db_ = Open(connections.file_);
}

Connections::Lease::~Lease() {
    const std::lock_guard lock(connections_.mutex_);
    connections_.idle_.push_back(std::move(db_));
}

}  // namespace tv::server
