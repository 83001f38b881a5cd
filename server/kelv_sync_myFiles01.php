<?php
// Stand-in for the maker's file-synchronisation script, for tests and local use.
// Every request names its store by the account key ("regKey"); the store lives under
// KELV_SERVER_STORE: users/<sha256 of the key>/SyncFiles (the user's files),
// users/<...>/Archive (replaced files), users/<...>/Incoming (uploads on their way),
// users/<...>/meta.json (the stand-in's own bookkeeping, beside the user's folders and
// never among them), FactoryDatabases and CommunityDatabases.
// When KELV_SERVER_STORE/keys.txt exists, only the keys listed there (one a line) are served.

declare(strict_types=1);

const KELV_TIME_FORMAT = 'Y-m-d H:i:s';

function kelv_store(): string
{
    $store = getenv('KELV_SERVER_STORE');
    if ($store === false || $store === '') {
        $home = getenv('HOME') ?: sys_get_temp_dir();
        $store = (getenv('XDG_DATA_HOME') ?: $home . '/.local/share') . '/kelv-server';
    }
    if (!is_dir($store)) {
        mkdir($store, 0700, true);
    }
    return $store;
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
    if ($name === '' || $name === '.' || $name === '..' || strlen($name) > 255) {
        return false;
    }
    return preg_match('#[/\\\\:\x00-\x1f]#', $name) !== 1;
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

function kelv_write_meta(string $userDir, array $meta): bool
{
    $tmp = $userDir . '/meta.json.tmp';
    return file_put_contents($tmp, json_encode($meta, JSON_PRETTY_PRINT | JSON_UNESCAPED_UNICODE)) !== false
        && rename($tmp, $userDir . '/meta.json');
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

// Keeps the current copy of a name as "<name, dots as underscores>.archive_cloud_<n>".
function kelv_archive_current(string $userDir, array &$meta, string $name): bool
{
    $current = $userDir . '/SyncFiles/' . $name;
    if (!is_file($current)) {
        return true;
    }
    $archiveDir = $userDir . '/Archive';
    if (!is_dir($archiveDir) && !mkdir($archiveDir, 0700, true)) {
        return false;
    }
    $stem = str_replace('.', '_', $name) . '.archive_cloud_';
    // Numbers count on from the last one given, so a removed archive's number is never given again.
    $n = (int)($meta['archiveCounters'][$stem] ?? 0) + 1;
    while (file_exists($archiveDir . '/' . $stem . $n) || isset($meta['archives'][$stem . $n])) {
        $n++;
    }
    $meta['archiveCounters'][$stem] = $n;
    if (!copy($current, $archiveDir . '/' . $stem . $n)) {
        return false;
    }
    $meta['archives'][$stem . $n] = [
        'orig' => $name,
        'time' => $meta['files'][$name] ?? kelv_file_time($current),
    ];
    return true;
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
        kelv_reply(200, (string)file_get_contents($file), 'application/octet-stream');
        // no break
    case 'restoreFiles':
        $name = $_GET['file2Restore'] ?? '';
        $meta = kelv_read_meta($userDir);
        if (!is_string($name) || !kelv_safe_name($name) || !isset($meta['archives'][$name])
            || !is_file($userDir . '/Archive/' . $name)) {
            kelv_reply(200, 'restore-failed');
        }
        $orig = $meta['archives'][$name]['orig'];
        if (!kelv_safe_name($orig) || !kelv_archive_current($userDir, $meta, $orig)
            || !copy($userDir . '/Archive/' . $name, $userDir . '/SyncFiles/' . $orig)) {
            kelv_reply(200, 'restore-failed');
        }
        $meta['files'][$orig] = $meta['archives'][$name]['time'];
        kelv_touch($userDir . '/SyncFiles/' . $orig, $meta['files'][$orig]);
        kelv_reply(200, kelv_write_meta($userDir, $meta) ? 'restore-success' : 'restore-failed');
        // no break
    case 'removeFiles':
        $name = $_GET['file2Remove'] ?? '';
        $meta = kelv_read_meta($userDir);
        if (!is_string($name) || !kelv_safe_name($name)) {
            kelv_reply(200, 'remove-failed');
        }
        if (is_file($userDir . '/SyncFiles/' . $name) && unlink($userDir . '/SyncFiles/' . $name)) {
            unset($meta['files'][$name]);
        } elseif (isset($meta['archives'][$name]) && is_file($userDir . '/Archive/' . $name)
            && unlink($userDir . '/Archive/' . $name)) {
            unset($meta['archives'][$name]);
        } else {
            kelv_reply(200, 'remove-failed');
        }
        kelv_reply(200, kelv_write_meta($userDir, $meta) ? 'remove-success' : 'remove-failed');
    }
}

// An upload keeps the sent modification time; a replaced copy goes to the archive first.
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
    if (!is_dir($userDir . '/' . $folder) && !mkdir($userDir . '/' . $folder, 0700, true)) {
        kelv_reply(500, 'upload-failed');
    }
    $meta = kelv_read_meta($userDir);
    if ($folder === 'SyncFiles' && !kelv_archive_current($userDir, $meta, $name)) {
        kelv_reply(500, 'upload-failed');
    }
    $target = $userDir . '/' . $folder . '/' . $name;
    // Written whole in a folder of its own first: no user's file shares a name with it.
    $incomingDir = $userDir . '/Incoming';
    if (!is_dir($incomingDir) && !mkdir($incomingDir, 0700, true)) {
        kelv_reply(500, 'upload-failed');
    }
    $incoming = tempnam($incomingDir, 'upload');
    if ($incoming === false || file_put_contents($incoming, $data) !== strlen($data) || !rename($incoming, $target)) {
        if ($incoming !== false) {
            @unlink($incoming);
        }
        kelv_reply(500, 'upload-failed');
    }
    if (kelv_valid_time($time)) {
        kelv_touch($target, $time);
        if ($folder === 'SyncFiles') {
            $meta['files'][$name] = $time;
        }
    }
    kelv_reply(200, kelv_write_meta($userDir, $meta) ? 'upload-success' : 'upload-failed');
}

if (realpath($_SERVER['SCRIPT_FILENAME'] ?? '') === realpath(__FILE__)) {
    kelv_handle_file_request();
}
