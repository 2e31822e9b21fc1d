// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <utility>

// A window made on its first use: the hidden dialogs of the program cost a
// sixth of the start-up and most are never opened in a session. Copies share
// the one window. A window given at once (a raw pointer) is simply kept.
template <typename W> class TLazyWindow
{
public:
    TLazyWindow() = default;
    explicit TLazyWindow(std::function<W *()> make) : slot_(std::make_shared<Slot>(Slot{std::move(make), nullptr})) {}
    TLazyWindow &operator=(W *made)
    {
        slot_ = std::make_shared<Slot>(Slot{nullptr, made});
        return *this;
    }

    // The window, made now when it does not exist yet; null when there is none to make.
    W *get() const
    {
        if (!slot_)
            return nullptr;
        if (!slot_->window && slot_->make)
            slot_->window = std::exchange(slot_->make, nullptr)();
        return slot_->window;
    }
    W *operator->() const { return get(); }
    // Whether there is a window, made or to be made.
    explicit operator bool() const { return slot_ && (slot_->window || slot_->make); }
    // Whether it has been made.
    bool Made() const { return slot_ && slot_->window; }

private:
    struct Slot {
        std::function<W *()> make;
        W *window;
    };
    std::shared_ptr<Slot> slot_;
};
