-- Least privilege: the program's account and the roles of the login.
--
-- The schema belongs to the administrator account that runs db-create and
-- db-upgrade. The workstations connect as the program's account, sys (the
-- account built into the program): a plain login that owns nothing and, by
-- itself, may only read the version row and the schema's version, record the
-- build stamp, leave and clear the receipts of its writes, and call the login
-- look-up. It is a member of the four roles of the login, without inheriting
-- their rights: after the login the program takes the user's role (SET ROLE),
-- and only then may the session read and write what that role's windows do.
-- A window that forgets to switch a button off still cannot write what its
-- role may not: the database refuses (SQLSTATE 42501).
--
-- Roles belong to the whole server, so two databases on one server share
-- them; every grant here is a grant of this database's objects. Running the
-- step again changes nothing.

DO $$
DECLARE
    r text;
BEGIN
    FOREACH r IN ARRAY ARRAY['varnek_administrator', 'varnek_planner',
                             'varnek_shift_leader', 'varnek_storekeeper'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
            EXECUTE format('CREATE ROLE %I NOLOGIN', r);
        END IF;
    END LOOP;
    -- The program's account; the installation gives it its password
    -- (ALTER ROLE sys PASSWORD ...). An existing one keeps its password.
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'sys') THEN
        CREATE ROLE sys LOGIN NOINHERIT;
    END IF;
END
$$;
COMMENT ON ROLE varnek_administrator IS 'Workshop system: the administrator''s rights (writes every table the system writes).';
COMMENT ON ROLE varnek_planner IS 'Workshop system: the planner''s rights (reads the journal, sheets and reports).';
COMMENT ON ROLE varnek_shift_leader IS 'Workshop system: the shift leader''s rights (adds shift records and auxiliary works).';
COMMENT ON ROLE varnek_storekeeper IS 'Workshop system: the storekeeper''s rights (reads the journal, accepts shift records).';

-- The program's account takes a role's rights only by taking the role.
ALTER ROLE sys NOINHERIT;
GRANT varnek_administrator, varnek_planner, varnek_shift_leader, varnek_storekeeper TO sys;

-- The sequences the key defaults of a table draw from (nextval, next_id).
CREATE FUNCTION pg_temp.grant_key_sequences(tab regclass, grantee text) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    s regclass;
BEGIN
    FOR s IN SELECT DISTINCT d.refobjid::regclass
               FROM pg_attrdef ad
               JOIN pg_depend d ON d.classid = 'pg_attrdef'::regclass AND d.objid = ad.oid
                               AND d.refclassid = 'pg_class'::regclass
               JOIN pg_class c ON c.oid = d.refobjid AND c.relkind = 'S'
              WHERE ad.adrelid = tab LOOP
        EXECUTE format('GRANT USAGE ON SEQUENCE %s TO %I', s, grantee);
    END LOOP;
END
$$;

-- Nobody gets rights on the system's tables by default: the grants below are
-- all there are.
REVOKE ALL ON ALL TABLES IN SCHEMA accounts_dep FROM PUBLIC;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA accounts_dep FROM PUBLIC;

-- ---------------------------------------------------------------------------
-- Before a role is taken: the login window.

GRANT USAGE ON SCHEMA accounts_dep TO sys;
GRANT SELECT ON accounts_dep.schema_version TO sys;
-- The build stamp: read, and written by the newest build that starts (an
-- empty table gets its row).
GRANT SELECT, INSERT, UPDATE ON accounts_dep.ver TO sys;
SELECT pg_temp.grant_key_sequences('accounts_dep.ver', 'sys');
-- Receipts: every write leaves one, and connecting clears those older than a day
-- (skipping the rows other sessions hold: FOR UPDATE needs a column's UPDATE).
GRANT SELECT, INSERT, DELETE, UPDATE (made_at) ON accounts_dep.receipt TO sys;

-- The login look-up reads the users' table with its owner's rights, so that
-- no session needs to read the codes' hashes.
ALTER FUNCTION accounts_dep.user_by_code(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
REVOKE ALL ON FUNCTION accounts_dep.user_by_code(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION accounts_dep.user_by_code(text) TO sys;

-- The history of changes is appended to by its trigger with its owner's
-- rights: no role may insert, change or delete its rows itself.
ALTER FUNCTION accounts_dep.history_record() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
REVOKE ALL ON FUNCTION accounts_dep.history_record() FROM PUBLIC;

-- The checks of the references the database cannot declare work like a
-- declared key's, with the table owner's rights: they lock the referenced row
-- (FOR KEY SHARE) and delete a removed group's derived rows whoever writes.
ALTER FUNCTION public.ref_check_child() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION public.ref_on_parent_delete() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
REVOKE ALL ON FUNCTION public.ref_check_child(), public.ref_on_parent_delete() FROM PUBLIC;

-- ---------------------------------------------------------------------------
-- Every role: reads the workshop's tables (not the users' codes), records the
-- build stamp, leaves its receipts.

DO $$
DECLARE
    everyone constant text := 'varnek_administrator, varnek_planner, varnek_shift_leader, varnek_storekeeper';
    installation_tables constant text :=
        'cmn_contractor.person, cmn_classifier.item, cmn_gds_and_srv.gds_and_srv, '
        'cmn_department.department, hrms_staffpos.staffpos, adm_role.roles';
BEGIN
    EXECUTE format('GRANT USAGE ON SCHEMA accounts_dep, cmn_contractor, cmn_classifier, cmn_gds_and_srv, '
                   'cmn_department, hrms_staffpos, adm_role TO %s', everyone);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA accounts_dep TO %s', everyone);
    EXECUTE format('GRANT SELECT ON %s TO %s', installation_tables, everyone);
    EXECUTE format('GRANT INSERT, UPDATE ON accounts_dep.ver TO %s', everyone);
    EXECUTE format('GRANT INSERT, DELETE, UPDATE (made_at) ON accounts_dep.receipt TO %s', everyone);
    EXECUTE format('GRANT EXECUTE ON FUNCTION accounts_dep.user_by_code(text) TO %s', everyone);
END
$$;
SELECT pg_temp.grant_key_sequences('accounts_dep.ver', r)
  FROM unnest(ARRAY['varnek_administrator', 'varnek_planner', 'varnek_shift_leader', 'varnek_storekeeper']) r;
-- Only the administrator reads the users.
REVOKE SELECT ON accounts_dep.app_user FROM varnek_planner, varnek_shift_leader, varnek_storekeeper;


-- ---------------------------------------------------------------------------
-- The storekeeper accepts shift records: the state column only.

GRANT UPDATE (ok) ON accounts_dep.smena TO varnek_storekeeper;

-- ---------------------------------------------------------------------------
-- The shift leader adds shift records (and copies them) and auxiliary works;
-- each save recounts the hours grid's cells it touches. Its double-click in
-- the journal accepts nothing (the journal's role table), so it has no right
-- to the acceptance mark.

REVOKE UPDATE (ok) ON accounts_dep.smena FROM varnek_shift_leader;
GRANT INSERT ON accounts_dep.smena TO varnek_shift_leader;
GRANT INSERT ON accounts_dep.fatigue TO varnek_shift_leader;
GRANT INSERT, UPDATE, DELETE ON accounts_dep.h_tabel TO varnek_shift_leader;
SELECT pg_temp.grant_key_sequences(t, 'varnek_shift_leader')
  FROM unnest(ARRAY['accounts_dep.smena', 'accounts_dep.fatigue', 'accounts_dep.h_tabel']::regclass[]) t;

-- ---------------------------------------------------------------------------
-- The planner reads: the journal, the reports, the statements and the
-- charts; the month sheets and their rebuilds are the administrator's.

-- ---------------------------------------------------------------------------
-- The administrator writes every table the system writes: its own schema
-- (the history only through its trigger, the schema's version only through
-- db-upgrade) and the installation's tables the windows keep: the workers'
-- names (kept by the worker trigger), the groups and the goods.

GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA accounts_dep TO varnek_administrator;
REVOKE INSERT, UPDATE, DELETE ON accounts_dep.history, accounts_dep.schema_version FROM varnek_administrator;
GRANT INSERT, UPDATE, DELETE ON cmn_contractor.person, cmn_classifier.item, cmn_gds_and_srv.gds_and_srv
    TO varnek_administrator;
SELECT pg_temp.grant_key_sequences(c.oid, 'varnek_administrator')
  FROM pg_class c
 WHERE c.relnamespace = 'accounts_dep'::regnamespace AND c.relkind = 'r'
   AND c.oid NOT IN ('accounts_dep.history'::regclass, 'accounts_dep.schema_version'::regclass);
SELECT pg_temp.grant_key_sequences(t, 'varnek_administrator')
  FROM unnest(ARRAY['cmn_contractor.person', 'cmn_classifier.item', 'cmn_gds_and_srv.gds_and_srv']::regclass[]) t;

-- ---------------------------------------------------------------------------
-- What later steps add to the system's schema (made by the administrator
-- account that runs db-upgrade) gets the same shape of rights: every role
-- reads a new table and runs a new function, the administrator writes a new
-- table. A step that needs narrower or wider rights grants them itself.

ALTER DEFAULT PRIVILEGES IN SCHEMA accounts_dep
    GRANT SELECT ON TABLES TO varnek_administrator, varnek_planner, varnek_shift_leader, varnek_storekeeper;
ALTER DEFAULT PRIVILEGES IN SCHEMA accounts_dep GRANT INSERT, UPDATE, DELETE ON TABLES TO varnek_administrator;
ALTER DEFAULT PRIVILEGES IN SCHEMA accounts_dep GRANT USAGE ON SEQUENCES TO varnek_administrator;
ALTER DEFAULT PRIVILEGES IN SCHEMA accounts_dep
    GRANT EXECUTE ON FUNCTIONS TO varnek_administrator, varnek_planner, varnek_shift_leader, varnek_storekeeper;
