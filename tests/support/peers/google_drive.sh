#!/usr/bin/env bash
# A loopback stand-in for the google drive service (tests/support/peers/google_drive_fake.py).
# Usage: google_drive.sh start|stop DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
cloud_fake "$1" "$2" google_drive google_drive_fake.py
