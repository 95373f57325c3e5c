#!/usr/bin/env bash
# A loopback stand-in for the onedrive service (tests/support/peers/onedrive_fake.py).
# Usage: onedrive.sh start|stop DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
cloud_fake "$1" "$2" onedrive onedrive_fake.py
