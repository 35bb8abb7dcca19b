#pragma once

/// An amount drawn from [minQuantity, maxQuantity], both ends included.
struct RandomQuantity {
    int minQuantity = 0;
    int maxQuantity = 0;
};
