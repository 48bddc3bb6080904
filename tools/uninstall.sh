#!/usr/bin/env bash
# Removes what `make install` installed: every file its manifest lists (under DESTDIR when
# given, as the install was), then the folders of the app's own that are left empty. Shared
# folders (bin/, the icon theme) stay, even when empty.
set -euo pipefail
manifest="${1:?usage: uninstall.sh INSTALL_MANIFEST}"
if [[ ! -f "$manifest" ]]; then
  echo "uninstall: $manifest not found; nothing was installed from this build" >&2
  exit 1
fi

removed=0
declare -A own_folders=()
while IFS= read -r listed || [[ -n "$listed" ]]; do
  [[ -n "$listed" ]] || continue
  file="${DESTDIR:-}$listed"
  if [[ -e "$file" || -L "$file" ]]; then
    rm -f -- "$file"
    removed=$((removed + 1))
  fi
  case "$file" in
    */share/tollavex/*) own_folders["${file%%/share/tollavex/*}/share/tollavex"]=1 ;;
    */lib/tollavex/*) own_folders["${file%%/lib/tollavex/*}/lib/tollavex"]=1 ;;
  esac
done <"$manifest"

for folder in "${!own_folders[@]}"; do
  [[ -d "$folder" ]] && find "$folder" -depth -type d -empty -delete
done
rm -f -- "$manifest"
echo "uninstall: removed $removed files"
