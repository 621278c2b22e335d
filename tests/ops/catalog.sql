-- What a database's schema is, as text that two databases can be compared by:
-- the system's and the installation's schemas with their tables, columns,
-- types, defaults, constraints, indexes, views, functions, triggers,
-- sequences and comments, the database's own settings, and the rows of the
-- reserved and reference tables. Object ids, sequence positions and times
-- are left out; rows that differ by salt (login codes) are read by what they
-- mean. psql -X -q -tA -f catalog.sql DATABASE

\set schemas '''accounts_dep'', ''cmn_contractor'', ''cmn_classifier'', ''cmn_gds_and_srv'', ''cmn_department'', ''hrms_staffpos'', ''adm_role'', ''public'''

SELECT 'schema ' || nspname FROM pg_namespace WHERE nspname IN (:schemas) ORDER BY 1;

SELECT 'relation ' || n.nspname || '.' || c.relname || ' ' || c.relkind::text
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE n.nspname IN (:schemas) AND c.relkind IN ('r', 'v', 'm', 'S', 'i', 'p')
 ORDER BY 1;

SELECT 'column ' || n.nspname || '.' || c.relname || ' #' || a.attnum || ' ' || a.attname || ' '
       || format_type(a.atttypid, a.atttypmod)
       || CASE WHEN a.attnotnull THEN ' not null' ELSE '' END
       || coalesce(' default ' || pg_get_expr(d.adbin, d.adrelid), '')
  FROM pg_attribute a
  JOIN pg_class c ON c.oid = a.attrelid
  JOIN pg_namespace n ON n.oid = c.relnamespace
  LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
 WHERE n.nspname IN (:schemas) AND c.relkind IN ('r', 'v', 'p') AND a.attnum > 0 AND NOT a.attisdropped
 ORDER BY n.nspname, c.relname, a.attnum;

-- A check constraint reads back with other casts after a dump and restore: compared without them.
SELECT 'constraint ' || n.nspname || '.' || c.relname || ' ' || k.conname || ' '
       || CASE WHEN k.contype = 'c' THEN regexp_replace(pg_get_constraintdef(k.oid), '::[a-z ]+(\[\])?|[() ]', '', 'g')
               ELSE pg_get_constraintdef(k.oid) END
       || CASE WHEN k.convalidated THEN '' ELSE ' (not validated)' END
  FROM pg_constraint k
  JOIN pg_class c ON c.oid = k.conrelid
  JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE n.nspname IN (:schemas) AND k.contype <> 't'
 ORDER BY 1;

SELECT 'index ' || pg_get_indexdef(i.indexrelid)
  FROM pg_index i
  JOIN pg_class c ON c.oid = i.indrelid
  JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE n.nspname IN (:schemas)
 ORDER BY 1;

SELECT 'view ' || n.nspname || '.' || c.relname || ' ' || regexp_replace(pg_get_viewdef(c.oid, true), '\s+', ' ', 'g')
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE n.nspname IN (:schemas) AND c.relkind IN ('v', 'm')
 ORDER BY 1;

SELECT 'function ' || regexp_replace(pg_get_functiondef(p.oid), '\s+', ' ', 'g')
  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
 WHERE n.nspname IN (:schemas) AND p.prokind IN ('f', 'p')
 ORDER BY 1;

SELECT 'trigger ' || pg_get_triggerdef(t.oid) || ' enabled ' || t.tgenabled::text
  FROM pg_trigger t
  JOIN pg_class c ON c.oid = t.tgrelid
  JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE n.nspname IN (:schemas) AND NOT t.tgisinternal
 ORDER BY 1;

SELECT 'sequence ' || s.schemaname || '.' || s.sequencename || ' ' || s.data_type || ' start ' || s.start_value
       || ' by ' || s.increment_by || ' min ' || s.min_value || ' max ' || s.max_value || ' cycle ' || s.cycle
       || coalesce(' owned by ' || (SELECT c.relname || '.' || a.attname
                                      FROM pg_depend d
                                      JOIN pg_class c ON c.oid = d.refobjid
                                      JOIN pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid
                                     WHERE d.objid = (s.schemaname || '.' || s.sequencename)::regclass
                                       AND d.classid = 'pg_class'::regclass AND d.deptype IN ('a', 'i')), '')
  FROM pg_sequences s
 WHERE s.schemaname IN (:schemas)
 ORDER BY 1;

SELECT 'type ' || n.nspname || '.' || t.typname || ' ' || t.typtype::text || ' ' || format_type(t.typbasetype, t.typtypmod)
  FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace
 WHERE n.nspname IN (:schemas) AND t.typtype = 'd'
 ORDER BY 1;

SELECT 'comment ' || c.relname || ' ' || d.description
  FROM pg_description d
  JOIN pg_class c ON c.oid = d.objoid AND d.classoid = 'pg_class'::regclass
  JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE n.nspname IN (:schemas)
 ORDER BY 1;

SELECT 'setting ' || unnest(s.setconfig)
  FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase
 WHERE d.datname = current_database() AND s.setrole = 0
 ORDER BY 1;

-- Reserved and reference rows.
SELECT 'row group ' || row(i.id, i.id_level, i.s_code, i.s_caption, i.s_description, i.b_excluded)
  FROM cmn_classifier.item i WHERE id = 7777;
SELECT 'row item ' || row(g.*) FROM cmn_gds_and_srv.gds_and_srv g WHERE id IN (7777, 7778) ORDER BY id;
SELECT 'row kind ' || row(v.*) FROM accounts_dep.vid_oper v WHERE id IN (7777, 7778) ORDER BY id;
SELECT 'row operation ' || row(o.id, o.vid, o.naimen, o.i_id, o.cena_new)
  FROM accounts_dep.oper o WHERE id IN (7777, 7778) ORDER BY id;
SELECT 'row norm ' || row(n.*) FROM accounts_dep.norm n WHERE o_id IN (7777, 7778) ORDER BY id;
SELECT 'row department ' || row(d.*) FROM cmn_department.department d ORDER BY id;
SELECT 'row position ' || row(p.*) FROM hrms_staffpos.staffpos p ORDER BY id;
SELECT 'row role ' || row(r.*) FROM adm_role.roles r ORDER BY id;
SELECT to_regclass('accounts_dep.schema_version') IS NOT NULL AS versioned,
       to_regclass('accounts_dep.app_user') IS NOT NULL AS users \gset
\if :versioned
SELECT 'row version ' || version FROM accounts_dep.schema_version ORDER BY version;
\endif
\if :users
SELECT 'row user ' || row(u.id, u.name, u.role, u.active)
  FROM accounts_dep.app_user u ORDER BY id;
SELECT 'row login ' || c || ' ' || coalesce((SELECT name FROM accounts_dep.user_by_code(c)), '-')
  FROM unnest(ARRAY['57316204', '5829', 'planer', 'vostrel', 'kordo']) c ORDER BY 1;
\endif
SELECT 'row ver ' || row(d, t, delim) FROM accounts_dep.ver;
