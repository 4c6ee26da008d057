// The demonstration program. Until its window exists it renders the canvas sample sheet.
#include "platform/Bitmap.h"

#include <cstdio>

int main() {
    std::puts("nuv-demo: nothing to show yet");
    return 0;
}
