#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"

class ORBPackageable;

/// Where an item tells every attempt to change its quantity (see ORBPackageable). The store
/// manager is one: it hands over what it does with each change when it is made, so an item needs
/// nothing of the store.
class PackageableChangeSink : public engine::Component {
public:
    using OnChange = std::function<void(ORBPackageable&)>;

    /// `item` was asked to change its quantity, whether or not the new value was stored.
    void TellChange(ORBPackageable& item) const {
        if (onChange_) onChange_(item);
    }

protected:
    explicit PackageableChangeSink(OnChange onChange) : onChange_(std::move(onChange)) {}

private:
    OnChange onChange_;
};
