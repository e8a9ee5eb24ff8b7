#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace SQLite {
class Database;
}

namespace tv::server {

/// The open connections to the server's SQLite file, lent one to each call so that many threads can use the file.
/// The file is made readable by its owner only; every connection waits up to five seconds for a lock.
class Connections {
public:
    explicit Connections(const std::filesystem::path& file);
    ~Connections();

    /// A connection borrowed for one call, handed back when it ends.
    class Lease {
    public:
        explicit Lease(Connections& connections);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SQLite::Database& operator*() { return *db_; }

    private:
        Connections& connections_;
        std::unique_ptr<SQLite::Database> db_;
    };

private:
    std::filesystem::path file_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SQLite::Database>> idle_;
};

}  // namespace tv::server
