#!/usr/bin/env bash
# tools/release names one set of bytes with one version: in a clone of the tree, it refuses a
# release whose tag is missing, lightweight or of another commit, and one whose changelogs name
# another version than CMakeLists.txt; --tag makes the annotated tag of HEAD once and refuses to
# move it. Every refusal comes before anything is built and leaves OUTDIR unmade.
# Usage: tests/release/versions.sh
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone=$work/clone
git clone --quiet "$source_dir" "$clone" || exit 1
# The release command as it is in the tree now, committed or not.
cp "$source_dir/tools/release" "$clone/tools/release"
export GIT_AUTHOR_NAME=kravo GIT_AUTHOR_EMAIL=dev@kravo.invalid
export GIT_COMMITTER_NAME=kravo GIT_COMMITTER_EMAIL=dev@kravo.invalid
commit() { git -C "$clone" commit --quiet --allow-empty --all --message "$1"; }
commit "the release command under test"
version=$(sed -n 's/^project(kravo VERSION \([0-9.]*\) .*/\1/p' "$clone/CMakeLists.txt")
tag=v$version
failed=0

# runs STATUS TEXT ARGS...: tools/release ARGS exits with STATUS, says TEXT, and makes no OUTDIR.
runs() {
  local want=$1 text=$2
  shift 2
  (cd "$work" && "$clone/tools/release" "$@") > "$work/out.txt" 2>&1 < /dev/null
  local status=$?
  if [ "$status" -eq "$want" ] && grep -qF -- "$text" "$work/out.txt" && [ ! -e "$work/out" ]; then
    echo "PASS $case_name"
  else
    echo "FAIL $case_name: status $status (want $want), OUTDIR $([ -e "$work/out" ] && echo made || echo absent)"
    sed 's/^/    /' "$work/out.txt"
    failed=1
  fi
}
tag_is() {
  if [ "$(git -C "$clone" cat-file -t "refs/tags/$tag" 2> /dev/null)" = "$1" ] &&
    [ "$(git -C "$clone" rev-parse "$tag^{commit}")" = "$(git -C "$clone" rev-parse "$2")" ]; then
    echo "PASS $case_name: the tag is $1, of $2"
  else
    echo "FAIL $case_name: $tag is not $1 of $2"
    failed=1
  fi
}

case_name="an untagged commit is refused"
runs 1 "there is no tag $tag: make it with tools/release --tag" out
case_name="--snapshot with --tag is a wrong call"
runs 2 "usage: tools/release" --snapshot --tag

# Each changelog's top entry must be the version; --tag refuses as the release does.
for changelog in doc/changelog CHANGELOG.md; do
  cp "$clone/$changelog" "$work/kept"
  sed -i "0,/$version/s//9.9.9/" "$clone/$changelog"
  commit "$changelog names another version"
  case_name="$changelog's top entry for another version is refused"
  runs 1 "$changelog's top entry is for 9.9.9, CMakeLists.txt's version is $version" out
  case_name="no tag is made while $changelog names another version"
  runs 1 "$changelog's top entry is for 9.9.9" --tag
  git -C "$clone" rev-parse --verify --quiet "refs/tags/$tag" > /dev/null &&
    { echo "FAIL $case_name: the tag was made"; failed=1; }
  cp "$work/kept" "$clone/$changelog"
  commit "$changelog names the version again"
done

case_name="--tag makes the annotated tag of HEAD"
runs 0 "made the tag $tag of commit $(git -C "$clone" rev-parse HEAD)" --tag
tag_is tag HEAD
case_name="--tag refuses to make the tag again"
runs 1 "the tag $tag is already made" --tag
commit "a commit after the tag"
case_name="a commit after the tag is refused"
runs 1 "is not the commit the tag $tag names" out
case_name="--tag does not move the tag to a later commit"
runs 1 "the tag $tag is already made" --tag
tag_is tag HEAD~1

git -C "$clone" tag --delete "$tag" > /dev/null
git -C "$clone" tag "$tag"
case_name="a lightweight tag is refused"
runs 1 "the tag $tag is not annotated" out

echo changed >> "$clone/README.md"
case_name="a tree with changes is refused, tagged or not"
runs 1 "the tree has changes that are not committed" --snapshot out
exit "$failed"
