#!/usr/bin/env bash
# Fails when a module includes a header of a module it may not include. The modules, bottom to
# top, and what each may include are read from CONTRIBUTING.md, lines of the form
#   N. `module` — what it owns. May include: `a`, `b`.
# Usage: check_includes.sh [SOURCE_ROOT]
# Prints every offending line as "file:line: text" and exits 1; exits 2 when the list itself is
# unreadable or lets a module include one listed after it.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
list=$root/CONTRIBUTING.md
[[ -r $list ]] || { echo "no module list: $list is missing" >&2; exit 2; }

declare -A allowed=() listed=()
modules=()
pattern='^[0-9]+\. `([a-z_]+)`.*May include: (.*)$'
while IFS= read -r line; do
  [[ $line =~ $pattern ]] || continue
  module=${BASH_REMATCH[1]}
  includes=$(grep -oE '`[a-z_]+`' <<<"${BASH_REMATCH[2]}" | tr -d '`' | tr '\n' ' ' || true)
  for lower in $includes; do
    if [[ -z ${listed[$lower]:-} ]]; then
      echo "$list: $module may include $lower, which is not listed above it" >&2
      exit 2
    fi
  done
  allowed[$module]=" $includes "
  listed[$module]=1
  modules+=("$module")
done <"$list"
if ((${#modules[@]} == 0)); then
  echo "$list: no module lines found" >&2
  exit 2
fi

status=0
for module in "${modules[@]}"; do
  [[ -d $root/$module ]] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    number=${rest%%:*}
    text=${rest#*:}
    target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"([^"/]+)\/.*/\1/' <<<"$text")
    # Only a top-level folder of the tree names a module; other paths are relative includes.
    [[ $target == "$module" || ! -d $root/$target ]] && continue
    [[ ${allowed[$module]} == *" $target "* ]] && continue
    echo "${file#"$root"/}:$number: $text  ($module may not include $target)"
    status=1
  done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
             --include='*.c' --include='*.inc' \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "$root/$module" || true)
done
exit $status
