<?php
// Stand-in for the maker's database-synchronisation script. A download names only the
// file (the protocol carries no key for it) and is served from the factory databases,
// then the community databases; an upload carries the key and lands in that key's own
// Databases folder, never in a shared one.

declare(strict_types=1);

require_once __DIR__ . '/kelv_sync_myFiles01.php';

function kelv_handle_database_request(): void
{
    if (($_SERVER['REQUEST_METHOD'] ?? 'GET') === 'POST') {
        kelv_refuse_oversize_upload();
        kelv_handle_upload('fileNameDatabase', 'Databases');
    }
    if (($_GET['Order'] ?? '') !== 'download') {
        kelv_reply(400, 'unknown order');
    }
    $name = $_GET['fileName'] ?? '';
    if (!is_string($name) || !kelv_safe_name($name)) {
        kelv_reply(200, 'download-failed');
    }
    foreach (['FactoryDatabases', 'CommunityDatabases'] as $folder) {
        $file = kelv_store() . '/' . $folder . '/' . $name;
        if (is_file($file)) {
            kelv_send_file($file);
        }
    }
    kelv_reply(200, 'download-failed');
}

kelv_handle_database_request();
