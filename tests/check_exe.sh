#!/usr/bin/env bash
# Checks that a built exe is what we ship: a 32-bit Windows GUI program that needs no DLL
# beyond those every Windows has (user32, gdi32, kernel32, and msvcrt, the system C runtime
# that mingw-w64 programs call for the C library).
set -uo pipefail
exe=${1:?usage: check_exe.sh path/to/program.exe}
name=$(basename "$exe")
failed=0
kind=$(file -b "$exe")
if [[ "$kind" == *"PE32 executable (GUI) Intel 80386"* ]]; then
  echo "ok   $name: $kind"
else
  echo "FAIL $name: expected a PE32 GUI executable for Intel 80386, got: $kind"; failed=1
fi
dlls=$(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print $3}' | sort -u)
echo "     imports: $(echo $dlls)"
for dll in $dlls; do
  case "${dll,,}" in
    kernel32.dll|user32.dll|gdi32.dll|msvcrt.dll) ;;
    *) echo "FAIL $name imports $dll, which is not a Windows system DLL we allow"; failed=1 ;;
  esac
done
[ $failed -eq 0 ] && echo "ok   $name imports only Windows system DLLs"
exit $failed
