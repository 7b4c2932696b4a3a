# Two entry points: `make run` builds the program alone and starts it, `make
# test` builds everything (tests and benchmarks too) and runs every test. Both
# first install the Debian packages listed in packages.txt that this machine
# is missing.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# Further options for CMake, such as -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
CMAKE_ARGS ?=

PACKAGES := $(shell sed -e 's/\#.*//' packages.txt)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test build configure packages clean

run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kelm_ttool
	$(abspath $(BUILD_DIR))/bin/kelm_ttool

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: packages
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DKELM_BUILD_BENCHMARKS=ON $(CMAKE_ARGS)

packages:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

clean:
	rm -rf $(BUILD_DIR)
