# The two commands a new user needs: `make run` and `make test`.
# Everything else is CMake; build trees live in build/ (Release) and build-asan/ (sanitizers).

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test setup build build-asan docs

setup:
	./scripts/setup.sh

build: setup
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

build-asan: setup
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DNUV_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)

run: build
	./build/src/demo/nuv-demo build

test: build build-asan
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

# The API reference (needs doxygen, which setup does not install): build/docs/html/index.html.
docs:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build --target docs
