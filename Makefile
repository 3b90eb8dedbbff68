# The two commands of the README: `make run` and `make test`. Both install what they need first.
SHELL := /bin/bash
BUILD ?= build
# The same suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_BUILD ?= $(BUILD)-sanitize
JOBS ?= $(shell nproc)

PACKAGES := g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev \
            libcurl4-openssl-dev gnome-keyring dbus libsecret-tools \
            nlohmann-json3-dev qtkeychain-qt6-dev libcpp-httplib-dev \
            fonts-dejavu-core locales libc-l10n xvfb xauth libxcb1-dev \
            qt6-translations-l10n
# Root installs directly, anyone else through sudo.
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
# Only `make bench` needs these.
BENCH_PACKAGES := libbenchmark-dev

.PHONY: deps configure build test run bench clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi
# The sanitizer pass of the tests runs in the doctors' locale.
	@locale -a | grep -qiE '^pt_BR\.utf-?8$$' || { \
	    echo "Generating the pt_BR.UTF-8 locale"; \
	    $(SUDO) localedef -i pt_BR -f UTF-8 pt_BR.UTF-8; \
	}

configure: deps
	cmake -S . -B $(BUILD) -DVODAV19_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	tools/run-trial.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(SANITIZE_BUILD) -DVODAV19_WERROR=ON -DVODAV19_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
# In a Brazilian locale, so that nothing the suite checks depends on the machine's language.
	cd $(SANITIZE_BUILD) && LC_ALL=pt_BR.UTF-8 ctest --output-on-failure -j $(JOBS)

bench: PACKAGES += $(BENCH_PACKAGES)
bench: deps
	cmake -S . -B $(BUILD) -DVODAV19_WERROR=ON -DVODAV19_BENCHMARKS=ON
	cmake --build $(BUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
