# make run    installs what is missing, builds, and opens the laboratory window
# make test   installs what is missing, builds, and runs every test
# make build  builds the engine module (build/engine/physics.wasm) and the native tree
# make setup  installs packages and fetches Box2D's and Clipper's sources

JOBS := $(shell nproc)
NATIVE := build/native
WASM := build/wasm
SANITIZE := build/sanitize-clang

# make test notes when each of its phases ends in $(PHASES) and prints how long each took at the
# end (scripts/phase-times). The variable is set for test and everything it builds, so other
# targets note nothing.
PHASES :=
phase = $(if $(PHASES),@scripts/phase-times mark $(PHASES) "$(1)")

.PHONY: all setup build engine native run test sanitize bench format format-check layers-check clean \
	phase-start

all: build

setup:
	scripts/setup
	$(call phase,setup)

# The engine module is built first: the shell embeds it.
engine: setup
	cmake -S . -B $(WASM) -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake -DVORTANA_WERROR=ON
	cmake --build $(WASM) -j $(JOBS)
	$(call phase,engine module (wasm tree))

native: engine
	cmake -S . -B $(NATIVE) -DVORTANA_WERROR=ON
	cmake --build $(NATIVE) -j $(JOBS)
	$(call phase,native tree)

build: native

run: build
	build/shell/vortana

# The engine's unit tests, under AddressSanitizer and UndefinedBehaviorSanitizer (the native tree
# leaves them out unless configured with -DVORTANA_ENGINE_TESTS=ON). clang builds this tree: it
# compiles it in about two thirds of g++'s time, warns truly where g++ warned falsely about
# uninitialised optionals, and its sanitizers also check float-to-integer conversions.
sanitize: setup
	cmake -S . -B $(SANITIZE) -DSANITIZE=ON -DVORTANA_ENGINE_ONLY=ON -DVORTANA_WERROR=ON \
		-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build $(SANITIZE) -j $(JOBS)
	$(call phase,sanitizer tree)
	cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)
	$(call phase,sanitized tests)

# Begins make test's list of phase times.
phase-start:
	@scripts/phase-times start $(PHASES)

test: PHASES := build/phase-times
test: phase-start layers-check build format-check sanitize
	(cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)); status=$$?; \
		scripts/phase-times mark $(PHASES) "tests"; scripts/phase-times print $(PHASES); \
		exit $$status

bench: build
	cmake --build $(WASM) --target bench_formula_wasm -j $(JOBS)
	cmake --build $(NATIVE) --target benchmarks -j $(JOBS)
	node --no-warnings bench/document.mjs $(NATIVE)/bench/bench_document
	node --no-warnings bench/formula.mjs $(NATIVE)/bench/bench_formula $(WASM)/bench_formula.wasm
	$(NATIVE)/bench/bench_forces
	$(NATIVE)/bench/bench_induction
	node --no-warnings bench/world.mjs $(NATIVE)/bench/bench_world
	node --no-warnings bench/reads.mjs
	node --no-warnings bench/checks.mjs
	node --no-warnings bench/circuit.mjs
	node --no-warnings bench/liquids.mjs
	$(NATIVE)/bench/bench_liquid
	node --no-warnings bench/field_lines.mjs
	node --no-warnings bench/waves.mjs
	node --no-warnings bench/gases.mjs
	node --no-warnings bench/comparison.mjs
	node --no-warnings bench/open_templates.mjs
	node --no-warnings bench/page_frame.mjs $(NATIVE)/content/app.js
	node --no-warnings bench/page_open.mjs $(NATIVE)/content/app.js
	node --no-warnings bench/gas_page.mjs $(NATIVE)/content/app.js
	node --no-warnings bench/wave_page.mjs $(NATIVE)/content/app.js
	node --no-warnings bench/liquid_page.mjs $(NATIVE)/content/app.js
	$(NATIVE)/bench/bench_mcp_load
	node --no-warnings bench/edit.mjs
	node --no-warnings bench/measuring.mjs
	node --no-warnings bench/optics.mjs

# JavaScript is formatted by the pinned prettier (package.json) with .prettierrc.json.
JS_FORMATTED := content/src tests/page tests/node tests/units 'bench/*.mjs' shell/self_test shell/tests/e2e
PRETTIER := node_modules/.bin/prettier

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
	$(PRETTIER) --write --log-level warn $(JS_FORMATTED)

# No file of the engine includes a header of a higher layer (the order is in cmake/layers.cmake).
layers-check:
	cmake -P cmake/check_layers.cmake
	$(call phase,layers check)

format-check: setup
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
	$(PRETTIER) --check --log-level warn $(JS_FORMATTED)
	$(call phase,format check)

clean:
	rm -rf build
