vantaflux-tape 2
check 60 123456789abcdef012
end 60
