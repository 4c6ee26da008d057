// The demonstration program. Until its window exists it renders the canvas sample sheet.
#include "demo/CanvasSample.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "canvas-sample.png";
    std::string error;
    if (!RenderCanvasSample(out, &error)) {
        std::fprintf(stderr, "nuv-demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("nuv-demo: wrote the canvas sample sheet to %s\n", std::filesystem::absolute(out).c_str());
    return 0;
}
