# Two commands: `make run` and `make test`. Both install the Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
# CI (CI=true) treats compiler warnings as errors.
WERROR ?= $(if $(filter true 1,$(CI)),ON,OFF)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: all deps configure build test run bench format clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release \
		-DKELP_WARNINGS_AS_ERRORS=$(WERROR)

build: configure
	cmake --build $(BUILD) --parallel $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel $(JOBS)

DEMO := $(CURDIR)/$(BUILD)/demo
# The demo installation keeps the stand-ins' registry, service, driver and share tables and
# simulated printers, so no other run on the machine shares them. The set-up and the program
# name the same installation folder, so both see one Windows folder (build/demo/Windows).
DEMO_ENV := KELP_REGISTRY=$(DEMO)/registry.json KELP_SERVICES=$(DEMO)/services.json \
	KELP_DRIVERS=$(DEMO)/drivers.json KELP_SHARES=$(DEMO)/shares.json \
	KELP_PRINTER_SIM=$(DEMO)/PrinterSim KELP_INSTALL_DIR=$(DEMO)

# Builds only what it runs: the programs, the demo set-up, the print decoder and the stand-in
# libraries (target kelp_programs), never the tests or benchmarks.
run: configure
	cmake --build $(BUILD) --target kelp_programs --parallel $(JOBS)
	cmake --install $(BUILD) --prefix $(DEMO)
	@# Without a display (a remote shell, CI) Kelp runs on the off-screen platform.
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then export QT_QPA_PLATFORM=offscreen; fi; \
	KELP_NATIVE_DIR=$(DEMO)/Bin $(DEMO_ENV) $(BUILD)/apps/demo/kelp_demo_setup $(DEMO) && \
	$(DEMO_ENV) $(DEMO)/Bin/kelp || { status=$$?; \
	echo "Kelp ended with status $$status; its log: $(DEMO)/Log/APPLICATION.log.0"; exit $$status; }

bench: build
	cmake --build $(BUILD) --target bench_all --parallel $(JOBS)
	@# Only the bench programs (bench_*_autogen are Qt's generated folders); the first that fails
	@# ends the run with its status.
	@for b in $(BUILD)/bench/bench_*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit $$?; fi; \
	done

format:
	bash scripts/format.sh

clean:
	rm -rf $(BUILD)
