<?php
// Stand-in for the broadcast-publishing script. The desktop program asks whether a
// broadcast code is free (GET Order=checkIfNameExists&Sendung_Schluessel=<code>)
// and uploads an enciphered broadcast as a multipart form (POST). Published
// broadcasts are kept as plain files under $KELV_SERVER_STORE/sendungen:
// <code>.kelv holds the enciphered bytes as received, <code>.json what came with them.
//
// Environment:
//   KELV_SERVER_STORE    folder of the stored files (default: kelv-server under the
//                        user's data home)
//   KELV_PUBLISHING_KEY  the 64-bit key shared by the program and the mobile app
//                        (decimal, or hexadecimal with "0x"); an upload is accepted
//                        only when it deciphers with it
//   KELV_SERVER_MAX_BYTES     largest accepted broadcast, sent and inflated (default 5000000)
//   KELV_SERVER_DAILY_LIMIT   uploads per address and day (default 200)

header('Content-Type: text/plain; charset=utf-8');

function store_folder(): string
{
    $store = getenv('KELV_SERVER_STORE');
    if ($store === false || $store === '') {
        $dataHome = getenv('XDG_DATA_HOME');
        if ($dataHome === false || $dataHome === '') {
            $dataHome = getenv('HOME') . '/.local/share';
        }
        $store = $dataHome . '/kelv-server';
    }
    $folder = rtrim($store, '/') . '/sendungen';
    if (!is_dir($folder) && !@mkdir($folder, 0700, true) && !is_dir($folder)) {
        answer('error-storage');
    }
    return realpath($folder);
}

function answer(string $text): void
{
    echo $text;
    exit;
}

// Codes are letters, digits, "_" and "-": nothing that could name a path elsewhere.
function valid_name($name): bool
{
    return is_string($name) && preg_match('/\A[A-Za-z0-9_-]{1,64}\z/', $name) === 1;
}

function item_path(string $folder, string $name, string $suffix): string
{
    $path = $folder . '/' . $name . $suffix;
    if (dirname($path) !== $folder) {
        answer('error-name-invalid');
    }
    return $path;
}

// The eight key bytes, least significant first, of a decimal or "0x" key text; null when unusable.
function key_bytes(string $text): ?string
{
    $text = trim($text);
    if (preg_match('/\A0x([0-9a-fA-F]{1,16})\z/', $text, $m)) {
        return strrev(hex2bin(str_pad($m[1], 16, '0', STR_PAD_LEFT)));
    }
    if (!preg_match('/\A[0-9]{1,20}\z/', $text)) {
        return null;
    }
    $bytes = '';
    $digits = ltrim($text, '0');
    for ($i = 0; $i < 8; $i++) {
        $quotient = '';
        $rest = 0;
        for ($d = 0; $d < strlen($digits); $d++) {
            $rest = $rest * 10 + intval($digits[$d]);
            $quotient .= intdiv($rest, 256);
            $rest %= 256;
        }
        $bytes .= chr($rest);
        $digits = ltrim($quotient, '0');
    }
    return $digits === '' ? $bytes : null;
}

// CRC-16/X-25, the checksum of the cipher's integrity prefix.
function checksum16(string $data): int
{
    $crc = 0xFFFF;
    $length = strlen($data);
    for ($i = 0; $i < $length; $i++) {
        $crc ^= ord($data[$i]);
        for ($bit = 0; $bit < 8; $bit++) {
            $crc = ($crc & 1) ? (($crc >> 1) ^ 0x8408) : ($crc >> 1);
        }
    }
    return (~$crc) & 0xFFFF;
}

// The plain bytes of an enciphered broadcast, or null when it does not decipher with the key.
function decipher(string $cipher, string $key): ?string
{
    if (strlen($cipher) < 3 || ord($cipher[0]) !== 3) {
        return null;
    }
    $flags = ord($cipher[1]);
    $plain = '';
    $previous = 0;
    $length = strlen($cipher);
    for ($i = 2; $i < $length; $i++) {
        $c = ord($cipher[$i]);
        $plain .= chr($c ^ ord($key[($i - 2) % 8]) ^ $previous);
        $previous = $c;
    }
    $plain = substr($plain, 1);
    if ($flags & 2) {
        if (strlen($plain) < 2) {
            return null;
        }
        $stored = (ord($plain[0]) << 8) | ord($plain[1]);
        $plain = substr($plain, 2);
        if (checksum16($plain) !== $stored) {
            return null;
        }
    } elseif ($flags & 4) {
        if (strlen($plain) < 20) {
            return null;
        }
        $digest = substr($plain, 0, 20);
        $plain = substr($plain, 20);
        if (!hash_equals($digest, sha1($plain, true))) {
            return null;
        }
    }
    if ($flags & 1) {
        // A few hundred kilobytes can inflate to gigabytes: inflating stops at the largest
        // broadcast taken, and more counts as too large.
        $inflated = strlen($plain) >= 4 ? inflate_bounded(substr($plain, 4), max_bytes()) : null;
        if ($inflated === null) {
            return null;
        }
        $plain = $inflated;
    }
    if (strlen($plain) > max_bytes()) {
        answer('error-file-too-large');
    }
    return $plain;
}

// The inflated zlib stream, fed in small pieces so that no step makes more than about a
// megabyte; answers "error-file-too-large" as soon as it grows past $limit, null when damaged.
function inflate_bounded(string $deflated, int $limit): ?string
{
    $context = @inflate_init(ZLIB_ENCODING_DEFLATE);
    if ($context === false) {
        return null;
    }
    $out = '';
    $length = strlen($deflated);
    for ($at = 0; $at < $length; $at += 1024) {
        $piece = @inflate_add($context, substr($deflated, $at, 1024), ZLIB_SYNC_FLUSH);
        if ($piece === false) {
            return null;
        }
        $out .= $piece;
        if (strlen($out) > $limit) {
            answer('error-file-too-large');
        }
        if (inflate_get_status($context) === ZLIB_STREAM_END) {
            return $out;
        }
    }
    return null;
}

function max_bytes(): int
{
    return intval(getenv('KELV_SERVER_MAX_BYTES') ?: 5000000);
}

function within_daily_limit(string $folder): bool
{
    $limit = intval(getenv('KELV_SERVER_DAILY_LIMIT') ?: 200);
    $counter = $folder . '/uploads_' . gmdate('Y-m-d') . '_' . md5($_SERVER['REMOTE_ADDR'] ?? '') . '.count';
    // Read, counted and written under one lock: several workers may count at once.
    $handle = @fopen($counter, 'c+');
    if ($handle === false || !flock($handle, LOCK_EX)) {
        answer('error-storage');
    }
    $count = intval(stream_get_contents($handle));
    $within = $count < $limit;
    if ($within && !(ftruncate($handle, 0) && rewind($handle) && fwrite($handle, (string)($count + 1)) !== false
            && fflush($handle))) {
        answer('error-storage');
    }
    flock($handle, LOCK_UN);
    fclose($handle);
    return $within;
}

$folder = store_folder();
$method = $_SERVER['REQUEST_METHOD'] ?? 'GET';

if ($method === 'GET') {
    if (($_GET['Order'] ?? '') !== 'checkIfNameExists') {
        answer('error-unknown-order');
    }
    $name = $_GET['Sendung_Schluessel'] ?? null;
    if (!valid_name($name)) {
        answer('error-name-invalid');
    }
    if (is_file(item_path($folder, $name, '.kelv'))) {
        answer('error-name-used #1%');
    }
    answer('name-free');
}

if ($method !== 'POST') {
    answer('error-unknown-order');
}

// PHP drops a form larger than post_max_size and runs the script without it.
if ((int)($_SERVER['CONTENT_LENGTH'] ?? 0) > 0 && $_POST === [] && $_FILES === []) {
    answer('error-file-too-large');
}
$name = $_POST['Sendung_Schluessel'] ?? null;
$document = $_POST['SendungJson'] ?? null;
if ($name === null || !is_string($document) || $document === '') {
    answer('error-missing-parts');
}
if (!valid_name($name)) {
    answer('error-name-invalid');
}
if (strlen($document) > max_bytes()) {
    answer('error-file-too-large');
}
if (stripos($document, '<?php') !== false) {
    answer('error-no-php-files');
}
$key = key_bytes((string)getenv('KELV_PUBLISHING_KEY'));
if ($key === null) {
    answer('error-key-not-configured');
}
$plain = decipher($document, $key);
if ($plain === null || !is_array(json_decode($plain, true))) {
    answer('error-key');
}
$itemPath = item_path($folder, $name, '.kelv');
if (is_file($itemPath)) {
    answer('error-name-used #1%');
}
if (!within_daily_limit($folder)) {
    answer('error-ip');
}
// Opening with "x" fails when the code was taken meanwhile.
$item = @fopen($itemPath, 'x');
if ($item === false) {
    answer('error-name-used #1%');
}
// Answered as published only when the whole broadcast is on disk.
$written = fwrite($item, $document) === strlen($document) && fflush($item) && fsync($item);
if (!fclose($item) || !$written) {
    @unlink($itemPath);
    answer('error-storage');
}
$details = [
    'code' => $name,
    'received' => gmdate('Y-m-d\TH:i:s\Z'),
    'kelvApp' => $_POST['kelvApp'] ?? '',
    'Version' => $_POST['Version'] ?? '',
    'Language' => $_POST['Language'] ?? '',
    'CPU' => $_POST['CPU'] ?? '',
    'bytes' => strlen($document),
];
file_put_contents(item_path($folder, $name, '.json'), json_encode($details, JSON_PRETTY_PRINT));
answer('New record created successfully');
