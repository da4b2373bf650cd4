#pragma once
// A named, re-entrant lock and its scoped guard. The results view holds the
// display lock around each redraw, which copies a document's records into the
// globals; every holder runs on the UI thread, where the lock re-enters.

#include <mutex>
#include <string>

class NamedLock {
public:
    explicit NamedLock(std::string name = {}) : name_(std::move(name)) {}
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    const std::string& Name() const { return name_; }
    void Enter() { mutex_.lock(); }
    void Leave() { mutex_.unlock(); }

private:
    std::string name_;
    std::recursive_mutex mutex_;
};

// Holds the lock from construction to destruction.
class NamedLockGuard {
public:
    NamedLockGuard(NamedLock& lock, std::string label) : lock_(&lock), label_(std::move(label)) { lock_->Enter(); }
    ~NamedLockGuard() { lock_->Leave(); }
    NamedLockGuard(const NamedLockGuard&) = delete;
    NamedLockGuard& operator=(const NamedLockGuard&) = delete;

    const std::string& Label() const { return label_; }

private:
    NamedLock* lock_;
    std::string label_;
};

// The lock of the results view's redraws (label "display").
extern NamedLock g_displayLock;
