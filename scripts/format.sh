#!/usr/bin/env bash
# Applies the project's .clang-format to every C++ file we own.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs -r clang-format -i
