# make run    installs what is missing, builds, and opens the laboratory window
# make test   installs what is missing, builds, and runs every test
# make build  builds the engine module (build/engine/physics.wasm) and the native tree
# make setup  installs packages and fetches Box2D's source

JOBS := $(shell nproc)
NATIVE := build/native
WASM := build/wasm

.PHONY: all setup build engine native run test bench format format-check clean

all: build

setup:
	scripts/setup

# The engine module is built first: the shell embeds it.
engine: setup
	cmake -S . -B $(WASM) -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake -DVORTANA_WERROR=ON
	cmake --build $(WASM) -j $(JOBS)

native: engine
	cmake -S . -B $(NATIVE) -DVORTANA_WERROR=ON
	cmake --build $(NATIVE) -j $(JOBS)

build: native

run: build
	build/shell/vortana

test: build format-check
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

bench: build
	node --no-warnings bench/document.mjs $(NATIVE)/bench/bench_document

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
