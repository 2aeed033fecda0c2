# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by what enters a Debian root folder (scripts/debian13, the
# fresh-machine test): a mount namespace of its own, the mounts a command
# inside needs, their unmounting in reverse order, and deleting a root
# only when nothing is mounted inside it.

# in_own_namespace COMMAND...: unless it is inside one already, runs
# COMMAND (the calling script again, with its arguments) in a private
# mount and process namespace, with a /proc of that namespace (whose
# process ids newuidmap looks up), and does not return; inside, it
# returns. The mounts made there
# vanish with it however it ends, failed or interrupted, and the rest of
# the machine never sees them, so nothing outside can delete through
# them; if it is killed, or whatever started it has gone, so is everything
# inside (--kill-child, --pdeathsig).
in_own_namespace() {
    if [[ -n "${KORIVA_ROOT_NAMESPACE:-}" ]]; then
        # Inside; what it starts may make a namespace of its own again.
        unset KORIVA_ROOT_NAMESPACE
        return 0
    fi
    KORIVA_ROOT_NAMESPACE=1 exec setpriv --pdeathsig KILL \
        unshare --mount --propagation private --pid --fork --mount-proc --kill-child -- "$@"
}

root_mounts=()
# root_bind SOURCE TARGET [ro]
root_bind() {
    mkdir -p "$2"
    mount --rbind "$1" "$2"
    root_mounts+=("$2")
    [[ "${3:-}" == ro ]] && mount -o remount,bind,ro "$2"
    return 0
}

# root_mount_system ROOT: /proc, the machine's /dev (a root's own device
# nodes are never made or used), /sys read-only and an empty /tmp.
root_mount_system() {
    local root=$1
    mount -t proc proc "$root/proc"
    root_mounts+=("$root/proc")
    root_bind /dev "$root/dev"
    root_bind /sys "$root/sys" ro
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    root_mounts+=("$root/tmp")
}

# root_unmount_all: what root_bind and root_mount_system mounted, the last
# first; a busy mount is detached.
root_unmount_all() {
    local i
    for ((i = ${#root_mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${root_mounts[i]}" 2>/dev/null || umount -R -l "${root_mounts[i]}" 2>/dev/null ||
            true
    done
    root_mounts=()
}

# remove_root FOLDER: deletes FOLDER, unless something is still mounted
# inside it: deleting through a mount deletes what is mounted.
remove_root() {
    local dir=$1 mounted
    mounted=$(findmnt -rn -o TARGET | awk -v d="$dir" 'index($0, d) == 1' || true)
    if [[ -n "$mounted" ]]; then
        echo "Not deleting $dir: still mounted inside it:" >&2
        echo "$mounted" >&2
        return 1
    fi
    rm -rf --one-file-system "$dir"
}
