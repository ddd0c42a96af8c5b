
                CREATE TABLE IF NOT EXISTS local_recordings (
                    id TEXT PRIMARY KEY,
                    title TEXT,
                    created_at TEXT NOT NULL,
                    recording_at TEXT,
                    duration INTEGER,
                    size INTEGER,
                    gradient_data TEXT,
                    local_audio_path TEXT NOT NULL,
                    mime_type TEXT,
                    upload_status TEXT NOT NULL DEFAULT 'queued',
                    upload_progress INTEGER DEFAULT 0,
                    last_error TEXT,
                    retry_count INTEGER DEFAULT 0,
                    last_attempt INTEGER,
                    user_id TEXT
                );
                CREATE INDEX IF NOT EXISTS local_recordings_created_at_idx ON local_recordings(created_at);
                CREATE INDEX IF NOT EXISTS local_recordings_upload_status_idx ON local_recordings(upload_status);
            