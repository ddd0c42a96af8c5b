
                CREATE TABLE IF NOT EXISTS upload_queue (
                    id TEXT PRIMARY KEY,
                    type TEXT NOT NULL,
                    recording_id TEXT NOT NULL,
                    status TEXT NOT NULL DEFAULT 'pending',
                    priority INTEGER DEFAULT 0,
                    retry_count INTEGER DEFAULT 0,
                    next_attempt_at INTEGER,
                    last_error TEXT,
                    payload_json TEXT NOT NULL,
                    created_at INTEGER NOT NULL DEFAULT (strftime('%s','now')),
                    updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))
                );
                CREATE INDEX IF NOT EXISTS upload_queue_status_next_attempt_idx ON upload_queue(status, next_attempt_at);
                CREATE INDEX IF NOT EXISTS upload_queue_recording_id_idx ON upload_queue(recording_id);
            