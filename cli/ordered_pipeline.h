#pragma once

// Work on a stream of items spread over several threads and handed on in
// the order the items came: the caller's thread gives the items, a pool of
// workers does each one, and one thread of its own hands them on in turn.
// Items travel in chunks, and only so many chunks are on their way at once,
// so memory stays the same however long the stream; a chunk handed on comes
// back to be filled again, its items with what they hold, so that their
// storage is reused rather than made anew for every item. Once a thread
// has failed (the output refused a write), the caller is told at its next
// chunk, so that nothing more is read for work that can no longer be used.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace rudder::cli {

template <typename Item> class OrderedPipeline {
public:
    using Work = std::function<void(Item&)>;

    // work runs on the workers, handOn on a thread of its own, item by
    // item in the stream's order.
    OrderedPipeline(unsigned workers, std::size_t chunkItems, Work work, Work handOn)
        : chunkItems_(chunkItems), maxChunks_(2 * std::size_t{workers} + 2), work_(std::move(work)),
          handOn_(std::move(handOn)) {
        open_ = std::make_shared<Chunk>();
        for (unsigned i = 0; i < workers; ++i) {
            threads_.emplace_back([this] { workLoop(); });
        }
        threads_.emplace_back([this] { handOnLoop(); });
    }
    ~OrderedPipeline() { stop(); }
    OrderedPipeline(const OrderedPipeline&) = delete;
    OrderedPipeline& operator=(const OrderedPipeline&) = delete;

    // The next item, perhaps one that was handed on before and still holds
    // what it held then; waits while the chunks on their way fill their room.
    // Throws what a thread threw, once one has: the items given since are
    // dropped.
    Item& next() {
        if (open_->used == chunkItems_) {
            send();
        }
        if (open_->used == open_->items.size()) {
            open_->items.emplace_back();
        }
        return open_->items[open_->used++];
    }

    // Waits until every item is handed on; throws what a thread threw.
    void finish() {
        if (open_->used > 0) {
            send();
        }
        stop();
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

private:
    struct Chunk {
        std::vector<Item> items;
        std::size_t used = 0; // the items of this filling
        bool claimed = false;
        bool done = false;
    };

    void send() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return chunks_.size() < maxChunks_ || failure_; });
        if (failure_) {
            lock.unlock();
            stop();
            std::rethrow_exception(failure_);
        }
        chunks_.push_back(std::move(open_));
        if (spare_.empty()) {
            open_ = std::make_shared<Chunk>();
        } else {
            open_ = std::move(spare_.back());
            spare_.pop_back();
            open_->used = 0;
            open_->claimed = open_->done = false;
        }
        changed_.notify_all();
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        threads_.clear(); // joins
    }

    void fail() {
        std::lock_guard lock(mutex_);
        if (!failure_) {
            failure_ = std::current_exception();
        }
        changed_.notify_all();
    }

    // Does `what` to each item of the chunk; false, with the failure kept,
    // where one threw.
    bool eachItem(Chunk& chunk, const Work& what) {
        try {
            for (std::size_t i = 0; i < chunk.used; ++i) {
                what(chunk.items[i]);
            }
            return true;
        } catch (...) {
            fail();
            return false;
        }
    }

    void workLoop() {
        for (;;) {
            std::shared_ptr<Chunk> chunk;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return stopping_ || failure_ || unclaimed(); });
                chunk = unclaimed();
                if (!chunk) {
                    return;
                }
                chunk->claimed = true;
            }
            if (!eachItem(*chunk, work_)) {
                return;
            }
            std::lock_guard lock(mutex_);
            chunk->done = true;
            changed_.notify_all();
        }
    }

    void handOnLoop() {
        for (;;) {
            std::shared_ptr<Chunk> chunk;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] {
                    return failure_ || (!chunks_.empty() && chunks_.front()->done)
                           || (stopping_ && chunks_.empty());
                });
                if (failure_ || chunks_.empty()) {
                    return;
                }
                chunk = std::move(chunks_.front());
                chunks_.pop_front();
                changed_.notify_all(); // room for the next chunk
            }
            if (!eachItem(*chunk, handOn_)) {
                return;
            }
            std::lock_guard lock(mutex_);
            spare_.push_back(std::move(chunk));
        }
    }

    // The first chunk no worker has taken; called under the lock.
    std::shared_ptr<Chunk> unclaimed() const {
        for (const std::shared_ptr<Chunk>& c : chunks_) {
            if (!c->claimed) {
                return c;
            }
        }
        return nullptr;
    }

    const std::size_t chunkItems_;
    const std::size_t maxChunks_;
    Work work_;
    Work handOn_;
    std::shared_ptr<Chunk> open_; // filled by the caller's thread alone
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Chunk>> chunks_; // in the stream's order
    std::vector<std::shared_ptr<Chunk>> spare_; // handed on, to be filled again
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::vector<std::jthread> threads_;
};

} // namespace rudder::cli
