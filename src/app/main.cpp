#include <cstdio>

int main() {
    std::printf("velmor: headless start\n");
    return 0;
}
