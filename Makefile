# make run    installs what is missing, builds, and opens the laboratory window
# make test   installs what is missing, builds, and runs every test
# make build  builds the engine module (build/engine/physics.wasm) and the native tree
# make setup  installs packages and fetches Box2D's source

JOBS := $(shell nproc)
NATIVE := build/native
WASM := build/wasm
SANITIZE := build/sanitize

.PHONY: all setup build engine native run test sanitize bench format format-check layers-check clean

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

# The engine's unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer. GCC
# warns falsely about uninitialised optionals in this build, so its warnings are not errors.
sanitize: setup
	cmake -S . -B $(SANITIZE) -DSANITIZE=ON -DVORTANA_ENGINE_ONLY=ON -DVORTANA_WERROR=OFF
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)

test: layers-check build format-check sanitize
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

bench: build
	node --no-warnings bench/document.mjs $(NATIVE)/bench/bench_document
	node --no-warnings bench/formula.mjs $(NATIVE)/bench/bench_formula $(WASM)/bench_formula.wasm
	$(NATIVE)/bench/bench_forces
	node --no-warnings bench/world.mjs $(NATIVE)/bench/bench_world
	node --no-warnings bench/reads.mjs
	node --no-warnings bench/checks.mjs
	node --no-warnings bench/open_templates.mjs
	node --no-warnings bench/page_frame.mjs $(NATIVE)/content/app.js
	node --no-warnings bench/page_open.mjs $(NATIVE)/content/app.js

# JavaScript is formatted by the pinned prettier (package.json) with .prettierrc.json.
JS_FORMATTED := content/src tests/page tests/node tests/units 'bench/*.mjs'
PRETTIER := node_modules/.bin/prettier

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
	$(PRETTIER) --write --log-level warn $(JS_FORMATTED)

# No file of the engine includes a header of a higher layer (the order is in cmake/layers.cmake).
layers-check:
	cmake -P cmake/check_layers.cmake

format-check: setup
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
	$(PRETTIER) --check --log-level warn $(JS_FORMATTED)

clean:
	rm -rf build
