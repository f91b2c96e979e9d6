# Sourced by the test scripts: a scratch folder $dir, removed on exit, and
# fail, which reports one problem under $name and marks the run failed.
dir=$(mktemp -d) || exit 2
trap 'rm -rf "$dir"' EXIT
failed=0
fail() {
    echo "$name: $*"
    failed=1
}
