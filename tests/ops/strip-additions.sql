-- Turns a database at schema version 0 with data into an installation's
-- database as it stands before the system's additions: the schemas and
-- tables with their columns, types and rows, keys drawn by plain serial
-- sequences (the workers' without a default), and nothing else the system
-- adds: no id generator, domain types, date style, views, trigger functions,
-- triggers, indexes, foreign keys, primary keys of the system's tables,
-- pseudo records of hourly work, version row or schema version.

DO $$ BEGIN EXECUTE format('ALTER DATABASE %I RESET datestyle', current_database()); END $$;

DROP VIEW accounts_dep.izdel, accounts_dep.v_nom_f, accounts_dep.v_nom_s;
DROP FUNCTION accounts_dep.person_mirror, accounts_dep.oper_first_norm,
              public.ref_check_child, public.ref_on_parent_delete CASCADE;

DROP INDEX cmn_contractor.person_s_code_id_idx;
DROP DOMAIN public.t_id, public.t_integer;
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT i.indexrelid::regclass AS ix
               FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid
               JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE n.nspname IN ('accounts_dep', 'cmn_gds_and_srv') AND NOT i.indisprimary LOOP
        EXECUTE format('DROP INDEX %s', r.ix);
    END LOOP;
    FOR r IN SELECT conrelid::regclass AS tab, conname FROM pg_constraint
              WHERE contype = 'f' AND connamespace = 'accounts_dep'::regnamespace LOOP
        EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', r.tab, r.conname);
    END LOOP;
    FOR r IN SELECT * FROM (VALUES ('accounts_dep.person'), ('accounts_dep.h_tabel'), ('accounts_dep.smena'))
                           AS v(tab) LOOP
        EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', r.tab, split_part(r.tab, '.', 2) || '_pkey');
    END LOOP;
    -- Serial keys instead of next_id; the workers' numbers were typed in.
    FOR r IN SELECT a.attrelid::regclass AS tab, a.attname AS col, pg_get_expr(d.adbin, d.adrelid) AS expr
               FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
              WHERE pg_get_expr(d.adbin, d.adrelid) LIKE 'next_id(%' LOOP
        EXECUTE format('ALTER TABLE %s ALTER COLUMN %I SET DEFAULT %s', r.tab, r.col, replace(r.expr, 'next_id(', 'nextval('));
    END LOOP;
END
$$;
ALTER TABLE accounts_dep.person ALTER COLUMN id DROP DEFAULT;
ALTER TABLE accounts_dep.h_tabel ALTER COLUMN smena DROP DEFAULT,
                                 ALTER COLUMN i_type DROP DEFAULT,
                                 ALTER COLUMN i_night DROP DEFAULT;
DROP FUNCTION public.next_id;

-- The pseudo records and the version row.
DELETE FROM accounts_dep.norm WHERE o_id IN (7777, 7778);
DELETE FROM accounts_dep.oper WHERE id IN (7777, 7778);
DELETE FROM accounts_dep.vid_oper WHERE id IN (7777, 7778);
DELETE FROM cmn_gds_and_srv.gds_and_srv WHERE id IN (7777, 7778);
DELETE FROM cmn_classifier.item WHERE id = 7777;
DELETE FROM accounts_dep.ver;

-- The sequences stand where the installation's own writes left them.
SELECT setval('accounts_dep.smena_id_seq', 40);
SELECT setval('cmn_contractor.person_id_seq', 2);
