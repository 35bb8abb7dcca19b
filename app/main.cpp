#include <cstdio>

int main() {
    std::puts("vantorflick: engine built");
    return 0;
}
