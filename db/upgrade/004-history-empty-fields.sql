-- History of changes: a field empty before and after did not change, so an insert lists the
-- fields it filled and a delete the fields the record had (no "null → null" lines in История
-- and Журнал изменений).
CREATE OR REPLACE FUNCTION accounts_dep.history_record() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    before  jsonb := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;
    after   jsonb := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;
    key     text := TG_ARGV[0];
    hidden  text[] := TG_ARGV[1:];
    diff    jsonb;
BEGIN
    SELECT jsonb_object_agg(k, CASE WHEN k = ANY (hidden) THEN '["***", "***"]'::jsonb
                                    ELSE jsonb_build_array(before -> k, after -> k) END)
      INTO diff
      FROM (SELECT jsonb_object_keys(coalesce(after, before)) AS k) keys
     WHERE coalesce(before -> k, 'null') IS DISTINCT FROM coalesce(after -> k, 'null');
    IF diff IS NULL THEN
        RETURN NULL; -- an update that changed nothing
    END IF;
    INSERT INTO accounts_dep.history (user_id, user_name, host, table_name, record_id, action, changes)
    VALUES (accounts_dep.session_user_id(), accounts_dep.session_user_name(), accounts_dep.session_host(),
            TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME,
            coalesce(after, before) ->> key, lower(TG_OP), diff);
    RETURN NULL;
END
$$;
