
                ALTER TABLE recordings ADD COLUMN has_summarization INTEGER NOT NULL DEFAULT 0;
            