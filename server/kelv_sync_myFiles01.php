<?php
// Stand-in for the maker's file-synchronisation script, for tests and local use.
// Every request names its store by the account key ("regKey"); the store lives under
// KELV_SERVER_STORE: users/<sha256 of the key>/SyncFiles (the user's files),
// users/<...>/Archive (replaced files), users/<...>/Incoming (uploads on their way),
// users/<...>/meta.json (the stand-in's own bookkeeping, beside the user's folders and
// never among them), FactoryDatabases and CommunityDatabases.
// PHP's server may run several workers at once (PHP_CLI_SERVER_WORKERS): every change of a
// store happens under an exclusive lock on users/<...>/meta.lock and every listing under a
// shared one, and a change is answered as done only when its files and the bookkeeping are
// both written; a change that fails on the way is taken back, so that a failure leaves files,
// archives and bookkeeping as they were.
// Partial files left in Incoming by a worker that ended mid-upload are removed by the next
// change of the store once they are older than any upload takes (an hour;
// KELV_SERVER_STALE_SECONDS sets another age).
// When KELV_SERVER_STORE/keys.txt exists, only the keys listed there (one a line) are served.

declare(strict_types=1);

const KELV_TIME_FORMAT = 'Y-m-d H:i:s';
// The longest file name, in bytes, that file systems take.
const KELV_NAME_MAX = 255;

function kelv_store(): string
{
    $store = getenv('KELV_SERVER_STORE');
    if ($store === false || $store === '') {
        $home = getenv('HOME') ?: sys_get_temp_dir();
        $store = (getenv('XDG_DATA_HOME') ?: $home . '/.local/share') . '/kelv-server';
    }
    kelv_make_dir($store);
    return $store;
}

// True when the folder exists afterwards; another worker may make it at the same moment.
function kelv_make_dir(string $dir): bool
{
    return is_dir($dir) || @mkdir($dir, 0700, true) || is_dir($dir);
}

// Writes a file whole under a name of its own in $dir, on disk before it returns; the
// temporary path, or null when it could not be written (then nothing is left behind).
function kelv_write_temp(string $dir, string $data): ?string
{
    $temp = @tempnam($dir, 'part');
    // tempnam falls back to the system's temporary folder, which may lie on another disk.
    if ($temp === false || realpath(dirname($temp)) !== realpath($dir)) {
        if ($temp !== false) {
            @unlink($temp);
        }
        return null;
    }
    $handle = @fopen($temp, 'wb');
    $written = $handle !== false && @fwrite($handle, $data) === strlen($data) && @fflush($handle) && @fsync($handle);
    if ($handle !== false) {
        $written = @fclose($handle) && $written;
    }
    if (!$written) {
        @unlink($temp);
        return null;
    }
    return $temp;
}

// Uploads on their way and every file being replaced are written here first: no user's
// file shares a name with them.
function kelv_incoming_dir(string $userDir): string
{
    return $userDir . '/Incoming';
}

// Puts $data in place as $target: written whole first, then renamed, so a reader sees the old
// file or the new one and never a part. A valid $time becomes the file's modification time.
function kelv_replace_file(string $userDir, string $target, string $data, string $time = ''): bool
{
    $temp = kelv_make_dir(kelv_incoming_dir($userDir)) ? kelv_write_temp(kelv_incoming_dir($userDir), $data) : null;
    if ($temp === null) {
        return false;
    }
    kelv_touch($temp, $time);
    if (!@rename($temp, $target)) {
        @unlink($temp);
        return false;
    }
    return true;
}

// Holds the lock of a user's store until kelv_unlock: LOCK_EX for a change, LOCK_SH for a
// listing. Null when the lock could not be taken or the store does not exist.
function kelv_lock(string $userDir, int $mode)
{
    if (!is_dir($userDir)) {
        return null;
    }
    $handle = @fopen($userDir . '/meta.lock', 'c');
    if ($handle === false) {
        return null;
    }
    if (!flock($handle, $mode)) {
        fclose($handle);
        return null;
    }
    return $handle;
}

function kelv_unlock($handle): void
{
    if ($handle !== null) {
        flock($handle, LOCK_UN);
        fclose($handle);
    }
}

function kelv_set_local_timezone(): void
{
    $zone = getenv('TZ');
    if (!is_string($zone) || $zone === '' || !in_array(ltrim($zone, ':'), timezone_identifiers_list(), true)) {
        $link = @readlink('/etc/localtime');
        $zone = ($link !== false && preg_match('#zoneinfo/(.+)$#', $link, $m)) ? $m[1] : 'UTC';
    }
    date_default_timezone_set(in_array(ltrim($zone, ':'), timezone_identifiers_list(), true) ? ltrim($zone, ':') : 'UTC');
}

function kelv_reply(int $status, string $body, string $type = 'text/plain; charset=UTF-8'): void
{
    http_response_code($status);
    header('Content-Type: ' . $type);
    // A reply with its length ends where it says, not only when the connection closes.
    header('Content-Length: ' . strlen($body));
    echo $body;
    exit;
}

// PHP drops a form larger than post_max_size and runs the script without it; such an
// upload gets its own reply instead of reading like a refused key.
function kelv_refuse_oversize_upload(): void
{
    $length = (int)($_SERVER['CONTENT_LENGTH'] ?? 0);
    if (($_SERVER['REQUEST_METHOD'] ?? 'GET') === 'POST' && $length > 0 && $_POST === [] && $_FILES === []) {
        kelv_reply(413, 'upload-too-large');
    }
}

// A key is a plain token; a store is only ever found through its hash, never the key itself.
function kelv_valid_key(string $key): bool
{
    if (preg_match('/^[A-Za-z0-9_-]{4,128}$/', $key) !== 1) {
        return false;
    }
    $list = kelv_store() . '/keys.txt';
    if (!is_file($list)) {
        return true;
    }
    $keys = array_filter(array_map('trim', file($list) ?: []), 'strlen');
    return in_array($key, $keys, true);
}

function kelv_user_dir(string $key): string
{
    return kelv_store() . '/users/' . hash('sha256', $key);
}

// Only a plain name inside its folder is accepted.
function kelv_safe_name(string $name): bool
{
    if ($name === '' || $name === '.' || $name === '..' || strlen($name) > KELV_NAME_MAX) {
        return false;
    }
    // Names travel in JSON, which carries whole UTF-8 characters only.
    return preg_match('//u', $name) === 1 && preg_match('#[/\\\\:\x00-\x1f]#', $name) !== 1;
}

function kelv_read_meta(string $userDir): array
{
    $file = $userDir . '/meta.json';
    $meta = is_file($file) ? json_decode((string)file_get_contents($file), true) : null;
    if (!is_array($meta)) {
        $meta = [];
    }
    $meta += ['files' => [], 'archives' => [], 'archiveCounters' => []];
    return $meta;
}

// Called with the store's exclusive lock held.
function kelv_write_meta(string $userDir, array $meta): bool
{
    $json = json_encode($meta, JSON_PRETTY_PRINT | JSON_UNESCAPED_UNICODE);
    return $json !== false && kelv_replace_file($userDir, $userDir . '/meta.json', $json);
}

function kelv_valid_time(string $time): bool
{
    $parsed = DateTime::createFromFormat('!' . KELV_TIME_FORMAT, $time);
    return $parsed !== false && $parsed->format(KELV_TIME_FORMAT) === $time;
}

// Gives a stored file the client's modification time, read in this machine's local time.
function kelv_touch(string $path, string $time): void
{
    if (kelv_valid_time($time)) {
        kelv_set_local_timezone();
        touch($path, DateTime::createFromFormat('!' . KELV_TIME_FORMAT, $time)->getTimestamp());
    }
}

function kelv_file_time(string $path): string
{
    kelv_set_local_timezone();
    return date(KELV_TIME_FORMAT, (int)filemtime($path));
}

// "<name, dots as underscores>.archive_cloud_<n>". A name too long for that keeps as much of
// its start as fits, followed by a short hash of the whole name, so that long names with one
// start keep archives of their own.
function kelv_archive_name(string $name, int $n): string
{
    $stem = str_replace('.', '_', $name);
    $suffix = '.archive_cloud_' . $n;
    if (strlen($stem) + strlen($suffix) <= KELV_NAME_MAX) {
        return $stem . $suffix;
    }
    $mark = '~' . substr(hash('sha256', $name), 0, 8);
    $start = substr($stem, 0, KELV_NAME_MAX - strlen($mark) - strlen($suffix));
    // Cut between characters, not inside one.
    while ($start !== '' && preg_match('//u', $start) !== 1) {
        $start = substr($start, 0, -1);
    }
    return $start . $mark . $suffix;
}

// Keeps the current copy of a name as an archive: the archive's path, '' when there is no
// current copy, null when it could not be kept.
function kelv_archive_current(string $userDir, array &$meta, string $name): ?string
{
    $current = $userDir . '/SyncFiles/' . $name;
    if (!is_file($current)) {
        return '';
    }
    $archiveDir = $userDir . '/Archive';
    if (!kelv_make_dir($archiveDir)) {
        return null;
    }
    $stem = str_replace('.', '_', $name) . '.archive_cloud_';
    // Numbers count on from the last one given, so a removed archive's number is never given again.
    $n = (int)($meta['archiveCounters'][$stem] ?? 0) + 1;
    $archiveName = kelv_archive_name($name, $n);
    while (file_exists($archiveDir . '/' . $archiveName) || isset($meta['archives'][$archiveName])) {
        $archiveName = kelv_archive_name($name, ++$n);
    }
    $archive = $archiveDir . '/' . $archiveName;
    // A second name for the current copy takes no room, so the old copy is kept even on a full
    // disk; where the file system has no second names, a copy with its time is written.
    if (!@link($current, $archive)) {
        $bytes = @file_get_contents($current);
        if ($bytes === false || !kelv_replace_file($userDir, $archive, $bytes)) {
            return null;
        }
        @touch($archive, (int)filemtime($current));
    }
    $meta['archiveCounters'][$stem] = $n;
    $meta['archives'][$archiveName] = [
        'orig' => $name,
        'time' => $meta['files'][$name] ?? kelv_file_time($current),
    ];
    return $archive;
}

// Puts the written file $incoming in place as the user's file $name; the copy it replaces
// becomes an archive. $undo learns how to take both back: the archive returns to its name as
// the old copy, or the new file goes when there was none.
function kelv_put_user_file(string $userDir, array &$meta, string $name, string $incoming, array &$undo): bool
{
    $target = $userDir . '/SyncFiles/' . $name;
    $archive = kelv_archive_current($userDir, $meta, $name);
    if ($archive === null) {
        return false;
    }
    if (!@rename($incoming, $target)) {
        if ($archive !== '') {
            @unlink($archive);
        }
        return false;
    }
    $undo[] = $archive !== ''
        ? static function () use ($archive, $target): void { @rename($archive, $target); }
        : static function () use ($target): void { @unlink($target); };
    return true;
}

// Moves a file out of the store's view into Incoming, to be deleted once the change is
// written; $undo learns how to bring it back. The new path, or null.
function kelv_set_aside(string $userDir, string $path, array &$undo): ?string
{
    $aside = kelv_incoming_dir($userDir) . '/gone' . bin2hex(random_bytes(8));
    if (!kelv_make_dir(kelv_incoming_dir($userDir)) || !@rename($path, $aside)) {
        return null;
    }
    $undo[] = static function () use ($aside, $path): void { @rename($aside, $path); };
    return $aside;
}

// Takes back the steps of a change that could not be completed, the last one first.
function kelv_undo(array $undo): void
{
    foreach (array_reverse($undo) as $step) {
        $step();
    }
}

// How old a partial file in Incoming is before it counts as left over.
function kelv_stale_seconds(): int
{
    $seconds = (int)getenv('KELV_SERVER_STALE_SECONDS');
    return $seconds > 0 ? $seconds : 3600;
}

// Called with the store's exclusive lock held. The age is read from the change time: an upload
// on its way already carries the client's modification time, which may be years old.
function kelv_remove_stale_incoming(string $userDir): void
{
    $dir = kelv_incoming_dir($userDir);
    $oldest = time() - kelv_stale_seconds();
    foreach (@scandir($dir) ?: [] as $name) {
        $path = $dir . '/' . $name;
        if (is_file($path) && (int)@filectime($path) < $oldest) {
            @unlink($path);
        }
    }
}

function kelv_list_folder(string $dir, string $pathPrefix, string $type, array $times = []): array
{
    $entries = [];
    if (!is_dir($dir)) {
        return $entries;
    }
    $names = scandir($dir) ?: [];
    sort($names, SORT_STRING);
    foreach ($names as $name) {
        if ($name === '.' || $name === '..' || !is_file($dir . '/' . $name)) {
            continue;
        }
        $entries[] = [
            'fileName' => $name,
            'lastModified' => $times[$name] ?? kelv_file_time($dir . '/' . $name),
            'type' => $type,
            'path' => $pathPrefix . $name,
        ];
    }
    return $entries;
}

// The user's own files (none yet for a new key) and the shared databases.
function kelv_listing(string $key): array
{
    $store = kelv_store();
    $userDir = kelv_user_dir($key);
    // A new key has no store yet, and none is made for a listing.
    $lock = is_dir($userDir) ? kelv_lock($userDir, LOCK_SH) : null;
    $meta = is_dir($userDir) ? kelv_read_meta($userDir) : ['files' => [], 'archives' => []];

    $entries = is_dir($userDir)
        ? kelv_list_folder($userDir . '/SyncFiles', 'Kelv_KRU_Server/SyncFiles/', 'Kelv_KRU_Server/SyncFiles', $meta['files'])
        : [];
    foreach ($meta['archives'] as $archiveName => $info) {
        if (!is_file($userDir . '/Archive/' . $archiveName)) {
            continue;
        }
        $entries[] = [
            'fileName' => $archiveName,
            'lastModified' => $info['time'],
            'type' => 'Kelv_KRU_Server/SyncFiles/archive',
            'path' => 'Kelv_KRU_Server/SyncFiles/archive/' . $info['orig'] . '/' . $archiveName,
        ];
    }
    kelv_unlock($lock);
    $entries = array_merge($entries,
        kelv_list_folder($store . '/FactoryDatabases', 'Kelv_KRU_Server/FactoryDatabases/Kelv/', 'Kelv_KRU_Server/FactoryDatabases/Kelv'),
        kelv_list_folder($store . '/CommunityDatabases', 'Kelv_KRU_Server/CommunityDatabases/', 'Kelv_KRU_Server/CommunityDatabases'));
    return $entries;
}

function kelv_handle_file_request(): void
{
    $method = $_SERVER['REQUEST_METHOD'] ?? 'GET';
    if ($method === 'POST') {
        kelv_refuse_oversize_upload();
        kelv_handle_upload('fileNameUpload', 'SyncFiles');
    }
    $order = $_GET['Order'] ?? '';
    $key = $_GET['regKey'] ?? '';
    $failure = ['giveMeAllFilesOfThisUser' => 'download-failed', 'download' => 'download-failed',
        'restoreFiles' => 'restore-failed', 'removeFiles' => 'remove-failed'];
    if (!isset($failure[$order])) {
        kelv_reply(400, 'unknown order');
    }
    if (!is_string($key) || !kelv_valid_key($key)) {
        kelv_reply(403, $failure[$order]);
    }
    $userDir = kelv_user_dir($key);

    switch ($order) {
    case 'giveMeAllFilesOfThisUser':
        kelv_reply(200, json_encode(kelv_listing($key), JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES), 'application/json');
        // no break: kelv_reply ends the request
    case 'download':
        $name = $_GET['fileName'] ?? '';
        $path = $_GET['path'] ?? '';
        if (!is_string($name) || !kelv_safe_name($name) || !is_string($path)) {
            kelv_reply(200, 'download-failed');
        }
        if (str_contains($path, 'Kelv_KRU_Server/FactoryDatabases')) {
            $file = kelv_store() . '/FactoryDatabases/' . $name;
        } elseif (str_contains($path, 'Kelv_KRU_Server/CommunityDatabases')) {
            $file = kelv_store() . '/CommunityDatabases/' . $name;
        } elseif (str_contains($path, 'Kelv_KRU_Server/SyncFiles/archive/')) {
            $file = $userDir . '/Archive/' . $name;
        } else {
            $file = $userDir . '/SyncFiles/' . $name;
        }
        if (!is_file($file)) {
            kelv_reply(200, 'download-failed');
        }
        kelv_send_file($file);
        // no break
    case 'restoreFiles':
        $name = $_GET['file2Restore'] ?? '';
        if (!is_string($name) || !kelv_safe_name($name)) {
            kelv_reply(200, 'restore-failed');
        }
        kelv_reply(200, kelv_restore($userDir, $name) ? 'restore-success' : 'restore-failed');
        // no break
    case 'removeFiles':
        $name = $_GET['file2Remove'] ?? '';
        if (!is_string($name) || !kelv_safe_name($name)) {
            kelv_reply(200, 'remove-failed');
        }
        kelv_reply(200, kelv_remove($userDir, $name) ? 'remove-success' : 'remove-failed');
    }
}

// Answers with a file found a moment ago. Another client may have removed it since: a read
// that fails is answered with an error status, never as a file without content.
function kelv_send_file(string $file): void
{
    $bytes = @file_get_contents($file);
    if ($bytes === false) {
        kelv_reply(500, 'download-failed');
    }
    kelv_reply(200, $bytes, 'application/octet-stream');
}

// Brings an archived copy back as the current file of its name; the current one is archived first.
function kelv_restore(string $userDir, string $name): bool
{
    $lock = kelv_lock($userDir, LOCK_EX);
    if ($lock === null) {
        return false;
    }
    kelv_remove_stale_incoming($userDir);
    $meta = kelv_read_meta($userDir);
    $archive = $userDir . '/Archive/' . $name;
    $orig = $meta['archives'][$name]['orig'] ?? '';
    $time = (string)($meta['archives'][$name]['time'] ?? '');
    $bytes = is_file($archive) ? @file_get_contents($archive) : false;
    $temp = is_string($orig) && kelv_safe_name($orig) && $bytes !== false && kelv_make_dir(kelv_incoming_dir($userDir))
        ? kelv_write_temp(kelv_incoming_dir($userDir), $bytes) : null;
    $undo = [];
    $done = false;
    if ($temp !== null) {
        kelv_touch($temp, $time);
        $done = kelv_put_user_file($userDir, $meta, $orig, $temp, $undo);
    }
    if ($done) {
        $meta['files'][$orig] = $time;
        $done = kelv_write_meta($userDir, $meta);
    }
    if (!$done) {
        kelv_undo($undo);
        if ($temp !== null) {
            @unlink($temp);
        }
    }
    kelv_unlock($lock);
    return $done;
}

// Removes a current file or an archived copy.
function kelv_remove(string $userDir, string $name): bool
{
    $lock = kelv_lock($userDir, LOCK_EX);
    if ($lock === null) {
        return false;
    }
    kelv_remove_stale_incoming($userDir);
    $meta = kelv_read_meta($userDir);
    $undo = [];
    $aside = null;
    if (is_file($userDir . '/SyncFiles/' . $name)) {
        $aside = kelv_set_aside($userDir, $userDir . '/SyncFiles/' . $name, $undo);
        unset($meta['files'][$name]);
    } elseif (isset($meta['archives'][$name]) && is_file($userDir . '/Archive/' . $name)) {
        $aside = kelv_set_aside($userDir, $userDir . '/Archive/' . $name, $undo);
        unset($meta['archives'][$name]);
    }
    $done = $aside !== null && kelv_write_meta($userDir, $meta);
    if ($done) {
        @unlink($aside);
    } else {
        kelv_undo($undo);
    }
    kelv_unlock($lock);
    return $done;
}

// An upload keeps the sent modification time; a replaced copy goes to the archive first.
// The file is written whole before the store is locked; under the lock the old copy is
// archived, the file renamed into place and then the bookkeeping written, and only then is
// the upload answered as stored. Every failure is answered with an error status: the program
// takes any other answer for a stored file.
function kelv_handle_upload(string $namePart, string $folder): void
{
    $key = $_POST['regKey'] ?? '';
    if (!is_string($key) || !kelv_valid_key($key)) {
        kelv_reply(403, 'upload-failed');
    }
    $name = $_POST[$namePart] ?? '';
    $data = $_POST['SendungDatabase'] ?? null;
    $time = $_POST['lastModified'] ?? '';
    if (!is_string($name) || !kelv_safe_name($name) || !is_string($data) || !is_string($time)) {
        kelv_reply(400, 'upload-failed');
    }
    $userDir = kelv_user_dir($key);
    $incoming = kelv_make_dir($userDir . '/' . $folder) && kelv_make_dir(kelv_incoming_dir($userDir))
        ? kelv_write_temp(kelv_incoming_dir($userDir), $data) : null;
    if ($incoming === null) {
        kelv_reply(500, 'upload-failed');
    }
    kelv_touch($incoming, $time);
    $lock = kelv_lock($userDir, LOCK_EX);
    $stored = false;
    if ($lock !== null) {
        kelv_remove_stale_incoming($userDir);
        if ($folder === 'SyncFiles') {
            $meta = kelv_read_meta($userDir);
            $undo = [];
            $stored = kelv_put_user_file($userDir, $meta, $name, $incoming, $undo);
            if ($stored) {
                // Without a time of its own the file is listed with its modification time, not
                // the time of the copy it replaced.
                if (kelv_valid_time($time)) {
                    $meta['files'][$name] = $time;
                } else {
                    unset($meta['files'][$name]);
                }
                $stored = kelv_write_meta($userDir, $meta);
                if (!$stored) {
                    kelv_undo($undo);
                }
            }
        } else {
            // Files outside the user's synchronised ones have no bookkeeping.
            $stored = @rename($incoming, $userDir . '/' . $folder . '/' . $name);
        }
    }
    kelv_unlock($lock);
    if (!$stored) {
        @unlink($incoming);
        kelv_reply(500, 'upload-failed');
    }
    kelv_reply(200, 'upload-success');
}

if (realpath($_SERVER['SCRIPT_FILENAME'] ?? '') === realpath(__FILE__)) {
    kelv_handle_file_request();
}
